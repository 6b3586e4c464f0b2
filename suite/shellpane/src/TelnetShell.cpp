/*
 * Runs a Telnet session over one socket. Each Read passes the received bytes through the codec,
 * gives the data to the caller and to the login, then sends the negotiation replies followed by
 * any login answer. Typed text takes the opposite way through Encode and sendRaw.
 */
#include "TelnetShell.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace shellpane {

TelnetShell::TelnetShell(int fdArg, Login loginArg, std::string deviceArg,
                         std::vector<std::unique_ptr<SshLink>> routeArg)
    : fd(fdArg), login(loginArg), user(loginArg.first), device(std::move(deviceArg)),
      route(std::move(routeArg)) {}

TelnetShell::~TelnetShell() {
    close(fd);
    // Popped from the back, so the leg nearest the device goes before those that carry it.
    while (!route.empty())
        route.pop_back();
}

bool TelnetShell::Read(std::string& out, int timeoutMs, std::string& reason) {
    pollfd waiting{fd, POLLIN, 0};
    // No input in time is not an end: `out` stays as it was and the session goes on.
    if (poll(&waiting, 1, timeoutMs) <= 0)
        return true;
    char buffer[16384];
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got == 0) {
        reason = device + " closed the connection.";
        return false;
    }
    if (got < 0) {
        reason = "The connection to " + device + " was lost: " + std::strerror(errno) + ".";
        return false;
    }
    std::string replies;
    std::string data = codec.Receive(std::string_view(buffer, std::size_t(got)), replies);
    // Appended before the login check, so the caller still receives the text that came with a
    // refusal.
    out += data;
    std::string answer = login.Answer(data);
    if (login.Refused()) {
        reason = device + " refused the login of user " + user + ".";
        return false;
    }
    if (!sendRaw(replies) || !sendRaw(TelnetCodec::Encode(answer))) {
        reason = "The connection to " + device + " was lost.";
        return false;
    }
    return true;
}

bool TelnetShell::Write(std::string_view bytes) {
    return sendRaw(TelnetCodec::Encode(bytes));
}

void TelnetShell::Resize(int cols, int rows) {
    sendRaw(codec.WindowSize(cols, rows));
}

bool TelnetShell::sendRaw(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE; a partial send
        // continues from `done`.
        ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += std::size_t(sent);
    }
    return true;
}

} // namespace shellpane
