#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <string>
#include <vector>

class HttpClient;
class ObjectRequest;
class ObjectResponse;

// Carries one written request to the gateway path "/gwsvc/portal.aspx" and reads the answer into a
// response and its items. Without a caller's HTTP client, every Send builds one from the proxy settings
// of "Sketchery.ini" (section "InternetOption", read again each time) and the defaults of CGlobalSet.
// The request, the answer and the proxy settings are never logged.
class PARCELKEEP_API HttpRequestClient {
public:
    // `request` stays the caller's; an empty `serverAddress` and a `port` of 0 take CGlobalSet's values
    // now; `client` (optional, the caller's) replaces the built one.
    HttpRequestClient(ObjectRequest* request, const std::string& serverAddress = "", int port = 0,
                      HttpClient* client = nullptr);
    HttpRequestClient(const HttpRequestClient&) = default;
    HttpRequestClient& operator=(const HttpRequestClient&) = default;
    ~HttpRequestClient();

    // Sends the request's document, stores the answer in `response` and appends its Body items to `items`.
    // 1 when the exchange succeeded and the status is not negative, else 0: -248 when the own HTTP client
    // fails, -244 when the answer is no readable response (both with `errorText` as description, logged).
    int Send(ObjectResponse* response, std::vector<std::string>& items, std::string& errorText);

private:
    ObjectRequest* request;
    HttpClient* suppliedClient;
    std::string serverAddress;
    int port;
    int timeout = 0;
};
