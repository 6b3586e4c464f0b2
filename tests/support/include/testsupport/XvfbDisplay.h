#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

// A real X server (Xvfb) on a free display number, started for one test and ended with it. Name() is
// empty when it could not start.
class XvfbDisplay {
public:
    XvfbDisplay() {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::dup2(pipeFds[1], 3); // dup2 clears close-on-exec on the copy
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        name = readDisplayNumber(pipeFds[0]);
        ::close(pipeFds[0]);
    }
    ~XvfbDisplay() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N", the value of DISPLAY for this server; empty when it did not start.
    const std::string& Name() const { return name; }

private:
    // Xvfb writes its display number and a line end once it accepts clients (up to 20 s).
    static std::string readDisplayNumber(int fd) {
        std::string digits;
        for (;;) {
            pollfd ready{fd, POLLIN, 0};
            char c = 0;
            if (::poll(&ready, 1, 20000) <= 0 || ::read(fd, &c, 1) != 1) {
                return {};
            }
            if (c == '\n') {
                return digits.empty() ? std::string() : ":" + digits;
            }
            digits += c;
        }
    }

    pid_t pid = -1;
    std::string name;
};

} // namespace testsupport
