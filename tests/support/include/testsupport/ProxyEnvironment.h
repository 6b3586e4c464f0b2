#pragma once

#include <cstdlib>

namespace support {

// Removes every proxy variable that libcurl reads, so a test's loopback exchanges go where the test
// says whatever the machine's environment names.
inline void ClearProxyEnvironment() {
    for (const char* name :
         {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy", "NO_PROXY", "no_proxy"})
        ::unsetenv(name);
}

} // namespace support
