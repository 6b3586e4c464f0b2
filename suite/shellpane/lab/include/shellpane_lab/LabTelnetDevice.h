#pragma once

#include "shellpane_lab/LabDevice.h"

namespace shellpane::lab {

// A lab device that speaks Telnet as a router does: it offers to echo and to suppress go-ahead, asks
// for the window size (NAWS), prompts "Username:" and "Password:" (three tries), then runs the router's
// command line.
class LabTelnetDevice : public LabDevice {
public:
    // A device on `address` and `port` (0 picks a free one) that admits `login`.
    LabTelnetDevice(std::string addressArg, int portArg, RouterProfile profileArg, Login loginArg);
    ~LabTelnetDevice() override;

protected:
    void Serve(int fd) override;
};

} // namespace shellpane::lab
