#include "shellpane_lab/LabTelnetDevice.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shellpane::lab {
namespace {

constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WILL = 251, SB = 250, SE = 240;
constexpr unsigned char ECHO = 1, SGA = 3, NAWS = 31;
constexpr int kTries = 3;

// Reads the device's side of a Telnet connection: the data typed and the window sizes announced.
class TelnetReader {
public:
    // The data bytes of `bytes`; `onSize` hears every NAWS announcement.
    template <typename OnSize> std::string Data(std::string_view bytes, OnSize onSize) {
        std::string data;
        for (char ch : bytes) {
            auto byte = static_cast<unsigned char>(ch);
            switch (state) {
            case State::Data:
                if (byte == IAC)
                    state = State::Command;
                else
                    data += ch;
                break;
            case State::Command:
                if (byte == IAC) {
                    data += ch;
                    state = State::Data;
                } else if (byte == SB) {
                    sub.clear();
                    state = State::Sub;
                } else {
                    state = (byte >= WILL && byte <= DONT) ? State::Option : State::Data;
                }
                break;
            case State::Option:
                state = State::Data;
                break;
            case State::Sub:
                if (byte == IAC)
                    state = State::SubIac;
                else
                    sub += ch;
                break;
            case State::SubIac:
                if (byte == SE) {
                    announce(onSize);
                    state = State::Data;
                } else {
                    sub += ch;
                    state = State::Sub;
                }
                break;
            }
        }
        return data;
    }

private:
    template <typename OnSize> void announce(OnSize onSize) {
        if (sub.size() == 5 && static_cast<unsigned char>(sub[0]) == NAWS) {
            auto at = [this](int i) { return static_cast<unsigned char>(sub[std::size_t(i)]); };
            onSize(at(1) * 256 + at(2), at(3) * 256 + at(4));
        }
    }

    enum class State { Data, Command, Option, Sub, SubIac } state = State::Data;
    std::string sub;
};

bool sendAll(int fd, const std::string& text) {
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
    TelnetReader reader;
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
        std::string data = reader.Data(std::string_view(buffer, std::size_t(got)), [&](int cols, int rows) {
            cli.SetTerminalSize(cols, rows);
            RecordSize(cols, rows);
        });
        if (phase == Phase::Cli) {
            RecordTyped(data);
            open = sendAll(fd, cli.Type(data));
            continue;
        }
        std::string reply;
        for (char ch : data) {
            if (ch != '\r' && ch != '\n') {
                if (ch != '\0')
                    line += ch;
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
        open = sendAll(fd, reply) && open;
    }
    close(fd);
}

} // namespace shellpane::lab
