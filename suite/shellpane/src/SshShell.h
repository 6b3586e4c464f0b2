#pragma once

#include <memory>
#include <vector>

#include "SessionShell.h"
#include "SshLink.h"

namespace shellpane {

// The terminal channel of an SSH session, with the logins of the route that carries it (the last one
// is the device's). Closing it closes the route from the device back to the first leg.
class SshShell : public SessionShell {
public:
    SshShell(std::vector<std::unique_ptr<SshLink>> links, ssh_channel_struct* channel, std::string device);
    ~SshShell() override;

    bool Read(std::string& out, int timeoutMs, std::string& reason) override;
    bool Write(std::string_view bytes) override;
    void Resize(int cols, int rows) override;

private:
    std::vector<std::unique_ptr<SshLink>> links;
    ssh_channel_struct* channel;
    std::string device;
};

} // namespace shellpane
