/*
 * Presents an SSH terminal channel as a SessionShell and owns the whole chain of logins beneath
 * it. The channel belongs to the last link's session, so the destructor frees it before the links
 * are dropped.
 */
#include "SshShell.h"

#include <libssh/libssh.h>

namespace shellpane {

SshShell::SshShell(std::vector<std::unique_ptr<SshLink>> linksArg, ssh_channel channelArg,
                   std::string deviceArg)
    : links(std::move(linksArg)), channel(channelArg), device(std::move(deviceArg)) {}

SshShell::~SshShell() {
    ssh_channel_close(channel);
    ssh_channel_free(channel);
    // The device's login first, then each leg back to the first one.
    while (!links.empty())
        links.pop_back();
}

bool SshShell::Read(std::string& out, int timeoutMs, std::string& reason) {
    char buffer[16384];
    int got = ssh_channel_read_timeout(channel, buffer, sizeof buffer, 0, timeoutMs);
    if (got > 0) {
        out.append(buffer, std::size_t(got));
        return true;
    }
    if (got == SSH_ERROR) {
        reason = "The connection to " + device + " was lost.";
        return false;
    }
    // A read of 0 can mean a time-out or the end of the stream, so the channel is asked which it
    // was. After a plain time-out Read returns true with nothing appended, and the session goes
    // on.
    if (ssh_channel_is_eof(channel) || ssh_channel_is_closed(channel)) {
        reason = device + " closed the connection.";
        return false;
    }
    return true;
}

bool SshShell::Write(std::string_view bytes) {
    return ssh_channel_write(channel, bytes.data(), uint32_t(bytes.size())) != SSH_ERROR;
}

void SshShell::Resize(int cols, int rows) {
    ssh_channel_change_pty_size(channel, cols, rows);
}

} // namespace shellpane
