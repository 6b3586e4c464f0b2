#pragma once

#include <mutex>

#include "shellpane_lab/LabDevice.h"

struct ssh_bind_struct;

namespace shellpane::lab {

// A lab device that speaks SSH (libssh's server side): password login, a terminal with the router's
// command line, window-size changes, and forwarded channels ("direct-tcpip") to other loopback
// addresses, so that it also serves as a proxy appliance or a hop. Its host key is made at start.
class LabSshDevice : public LabDevice {
public:
    // A device on `address` and `port` (0 picks a free one) that admits `login`.
    LabSshDevice(std::string addressArg, int portArg, RouterProfile profileArg, Login loginArg);
    ~LabSshDevice() override;

    // Gives the device a new host key for the connections that follow, as a replaced device has.
    void ReplaceHostKey();
    // Keeps the host key in `path`: the key there is used when the file exists, else the device's key is
    // written there, so a device started again keeps its key. False when the file cannot be read or written.
    bool KeepHostKeyIn(const std::string& path);

protected:
    void Serve(int fd) override;

private:
    std::mutex bindLock;
    ssh_bind_struct* bindHandle = nullptr;
};

} // namespace shellpane::lab
