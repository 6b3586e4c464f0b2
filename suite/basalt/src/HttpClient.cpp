/*
 * Builds the URL once in the constructor, then uses a fresh libcurl handle for each Send, so no
 * connection or option carries over between posts. The answer is collected in a local string
 * through appendBody and reaches the caller's response only after the transfer succeeded.
 */
#include "basalt/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // Global set-up must come before the first handle is made; call_once makes other threads wait
    // until it has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may deliver a body in several pieces. Returning a number other than size * count would
// make it abort the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void setProxy(CURL* curl, const _PROXY& proxy, int mode) {
    if (mode == 1)
        return; // libcurl reads http_proxy and no_proxy itself
    if (mode != 2 && mode != 3) {
        // An empty string switches proxies off; leaving the option unset would let libcurl pick
        // one from the environment, as in mode 1. Unknown modes also end up here.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        return;
    }
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.proxyAddress.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, ""); // the named proxy serves every host
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, mode == 2 ? CURLPROXY_HTTP : CURLPROXY_SOCKS5);
    if (proxy.proxyPort > 0)
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxy.proxyPort));
    if (!proxy.userName.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxy.userName.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxy.password.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
    }
}

} // namespace

HttpClient::HttpClient(const std::string& serverAddress, _PROXY proxyRecord, const std::string& path,
                       bool secure, int port, int connect, int sendTimeout, int receiveTimeout, int mode)
    : proxy(std::move(proxyRecord)), connectTimeout(connect), exchangeTimeout(sendTimeout + receiveTimeout),
      proxyMode(mode) {
    url = (secure ? "https://" : "http://") + serverAddress;
    if (port > 0)
        url += ":" + std::to_string(port);
    // A missing leading slash is added: port 8080 with path a/b ends the URL in :8080/a/b, and an
    // empty path becomes a single slash.
    url += path.empty() || path[0] != '/' ? "/" + path : path;
}

HttpClient::~HttpClient() = default;

bool HttpClient::Send(const std::string& body, std::string& response, std::string& errorText, bool append) {
    initCurlOnce();
    Easy curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        errorText = "Failed to start an HTTP transfer.";
        return false;
    }
    char error[CURL_ERROR_SIZE] = {};
    std::string answer;
    Headers headers(curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8"), curl_slist_free_all);
    // An Expect header without a value stops libcurl from sending its own, which can make larger
    // posts wait for a 100 Continue answer. The release passes the list to the append call, which
    // returns its head.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for time-outs, which matters in programs with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps this pointer without copying, so body must stay unchanged until the transfer
    // ends. The explicit size lets it contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    if (connectTimeout > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    // Connecting counts towards this limit too: 10 seconds to send and 20 to receive stop the
    // transfer after 30 in total.
    if (exchangeTimeout > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(exchangeTimeout));
    setProxy(c, proxy, proxyMode);

    CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        // The buffer can stay empty on failure, in which case the general text for the code is
        // used. The caller's response is left untouched.
        errorText = error[0] ? error : curl_easy_strerror(result);
        return false;
    }
    if (append)
        response += answer;
    else
        response = std::move(answer);
    return true;
}
