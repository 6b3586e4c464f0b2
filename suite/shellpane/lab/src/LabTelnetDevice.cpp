/*
 * Talks Telnet to one client on a plain socket. Serve offers the options, then runs a single loop
 * through user name, password and command line. The decoder first strips Telnet commands from the
 * input and reports window sizes; what remains goes to the login lines or, after a successful
 * check, to RouterCli. Serve closes the socket at its end.
 */
#include "shellpane_lab/LabTelnetDevice.h"

#include "TelnetCodec.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shellpane::lab {
namespace {

constexpr unsigned char IAC = 255, DO = 253, WILL = 251;
constexpr unsigned char ECHO = 1, SGA = 3, NAWS = 31;
constexpr int kTries = 3;

// The window size that a NAWS subnegotiation's `body` announces, as `onSize(cols, rows)`.
template <typename OnSize> void announce(std::string_view body, OnSize onSize) {
    // One option byte, then columns and rows as two bytes each, high byte first: 31, 1, 44, 0, 50
    // gives 300 columns and 50 rows. The casts keep bytes from 128 up from turning negative.
    if (body.size() == 5 && static_cast<unsigned char>(body[0]) == NAWS) {
        auto at = [body](int i) { return static_cast<unsigned char>(body[std::size_t(i)]); };
        onSize(at(1) * 256 + at(2), at(3) * 256 + at(4));
    }
}

bool sendAll(int fd, const std::string& text) {
    // An empty text counts as sent, since send returns 0 for it.
    return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

} // namespace

LabTelnetDevice::LabTelnetDevice(std::string addressArg, int portArg, RouterProfile profileArg,
                                 Login loginArg)
    : LabDevice(std::move(addressArg), portArg, std::move(profileArg), std::move(loginArg)) {}

LabTelnetDevice::~LabTelnetDevice() {
    Stop();
}

void LabTelnetDevice::Serve(int fd) {
    const std::string offer{char(IAC), char(WILL), char(ECHO), char(IAC), char(WILL),
                            char(SGA), char(IAC),  char(DO),   char(NAWS)};
    RouterCli cli(Profile());
    // The device reads the client's commands only for the window sizes; it answers none of them.
    TelnetDecoder decoder;
    enum class Phase { User, Password, Cli } phase = Phase::User;
    std::string line, user;
    int tries = 0;
    bool open = sendAll(fd, offer + "\r\nUser Access Verification\r\n\r\nUsername: ");
    while (open && !Stopping() && !cli.Ended()) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        char buffer[4096];
        ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        std::string data =
            decoder.Decode(std::string_view(buffer, std::size_t(got)), nullptr, [&](std::string_view body) {
                announce(body, [&](int cols, int rows) {
                    cli.SetTerminalSize(cols, rows);
                    RecordSize(cols, rows);
                });
            });
        if (phase == Phase::Cli) {
            RecordTyped(data);
            open = sendAll(fd, cli.Type(data));
            continue;
        }
        std::string reply;
        for (char ch : data) {
            // Enter may come as CR, CR LF or CR NUL. In "lab\r\n" the CR ends the line, and the LF
            // then finds an empty line and is skipped; a NUL is dropped.
            if (ch != '\r' && ch != '\n') {
                if (ch != '\0')
                    line += ch;
                // The offer told the client that the server echoes, so the user name is echoed
                // here and the password is not.
                if (phase == Phase::User && ch != '\0')
                    reply += ch;
                continue;
            }
            if (ch == '\n' && line.empty())
                continue;
            if (phase == Phase::User) {
                user = line;
                phase = Phase::Password;
                reply += "\r\nPassword: ";
            } else if (CheckLogin(user, line)) {
                phase = Phase::Cli;
                reply += "\r\n" + cli.Greeting();
            } else if (++tries >= kTries) {
                reply += "\r\n% Login invalid\r\n";
                open = false;
            } else {
                phase = Phase::User;
                reply += "\r\n% Login invalid\r\n\r\nUsername: ";
            }
            line.clear();
            if (!open || phase == Phase::Cli)
                break;
        }
        // The send stands first so that the closing message goes out even when open is already
        // false.
        open = sendAll(fd, reply) && open;
    }
    close(fd);
}

} // namespace shellpane::lab
