#pragma once

#include <basalt/BasaltApi.h>

#include <string>

// The proxy record handed to an HttpClient.
struct BASALT_API _PROXY {
    std::string proxyAddress; // host name or address of the proxy, optionally "host:port"
    int proxyPort = 0;        // 0: the port in proxyAddress, else the proxy kind's default
    std::string userName;     // empty: no proxy authentication
    std::string password;     // used for proxy authentication only; never logged
};

// Posts request bodies to one path of one server over HTTP (libcurl). Proxy modes: 0 direct, 1 the system
// proxy from the environment (http_proxy, no_proxy), 2 the HTTP proxy of the record with basic
// authentication when a user name is given, 3 the same through SOCKS5. Time-outs are in seconds, 0 for none.
class BASALT_API HttpClient {
public:
    // `secure` asks for https; `connectTimeout` bounds the connection, `sendTimeout` + `receiveTimeout`
    // the whole exchange.
    HttpClient(const std::string& serverAddress, _PROXY proxy, const std::string& path, bool secure, int port,
               int connectTimeout, int sendTimeout, int receiveTimeout, int proxyMode);
    virtual ~HttpClient();

    // Posts `body` and puts the answer's body into `response` (appended to it when `append` is true).
    // False when the exchange fails or the server answers with an HTTP error status, with curl's text
    // in `errorText` (which may be empty).
    virtual bool Send(const std::string& body, std::string& response, std::string& errorText, bool append);

private:
    std::string url;
    _PROXY proxy;
    int connectTimeout;
    int exchangeTimeout;
    int proxyMode;
};
