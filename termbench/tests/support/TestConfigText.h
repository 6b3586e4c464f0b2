#pragma once

#include <string>

// A complete test configuration with recognisable values; replace a line to make a faulty one.
inline std::string TestConfigText() {
    return "[Devices]\r\n"
           "Direct=127.0.32.5:1\r\n"
           "Proxied=127.0.32.7:1\r\n"
           "ProxyAppliance=127.0.32.1\r\n"
           "Hop1=127.0.32.11:1\r\n"
           "Hop2=127.0.32.12:1\r\n"
           "Accounting=127.0.32.9:1\r\n"
           "[DeviceLogin]\r\n"
           "User=labtest\r\n"
           "Password=pw-device-9\r\n"
           "[ApplianceLogin]\r\n"
           "User=proxytest\r\n"
           "Password=pw-appliance-9\r\n";
}

// The text with the first occurrence of `line` replaced by `replacement`.
inline std::string TestConfigTextWith(const std::string& line, const std::string& replacement) {
    std::string text = TestConfigText();
    auto at = text.find(line);
    if (at != std::string::npos)
        text.replace(at, line.size(), replacement);
    return text;
}
