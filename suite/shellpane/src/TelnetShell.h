#pragma once

#include <memory>
#include <vector>

#include "SessionShell.h"
#include "SshLink.h"
#include "TelnetCodec.h"
#include "TelnetLogin.h"

namespace shellpane {

// A Telnet session over a connected socket (straight to the device, or the local end of a channel
// forwarded by the SSH logins of `route`): the option negotiation and the login at the device's
// prompts. It owns the socket and the route.
class TelnetShell : public SessionShell {
public:
    TelnetShell(int fd, Login login, std::string device, std::vector<std::unique_ptr<SshLink>> route = {});
    ~TelnetShell() override;

    bool Read(std::string& out, int timeoutMs, std::string& reason) override;
    bool Write(std::string_view bytes) override;
    void Resize(int cols, int rows) override;

private:
    bool sendRaw(const std::string& bytes);

    int fd;
    TelnetCodec codec;
    TelnetLogin login;
    std::string user;
    std::string device;
    std::vector<std::unique_ptr<SshLink>> route;
};

} // namespace shellpane
