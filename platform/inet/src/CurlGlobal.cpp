/*
 * Runs libcurl's global start-up once, even when several threads call, and remembers its result.
 */
#include "CurlGlobal.h"

#include <curl/curl.h>
#include <mutex>

namespace inet {

bool StartCurl() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return started;
}

} // namespace inet
