#pragma once

#include <string>

#include "testsupport/Daemon.h"

namespace testsupport {

// A real X server (Xvfb) on a free display number, started for one test and ended with it. Name() is
// empty when it could not start.
class XvfbDisplay {
public:
    // Xvfb writes its display number and a line end once it accepts clients (up to 20 s).
    XvfbDisplay()
        : server({"Xvfb", "-displayfd", "{fd}", "-nolisten", "tcp", "-screen", "0", "1024x768x24"}, 20000) {
        if (!server.Line().empty()) {
            name = ":" + server.Line();
        }
    }

    // ":N", the value of DISPLAY for this server; empty when it did not start.
    const std::string& Name() const { return name; }

private:
    Daemon server;
    std::string name;
};

} // namespace testsupport
