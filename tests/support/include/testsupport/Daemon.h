#pragma once

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// A helper process a test starts and ends itself (an X server, a message bus), in a process group of its
// own so that ending it also ends what it started. The program tells where it listens by writing one line
// to a descriptor named on its command line: "{fd}" in an argument becomes that descriptor's number
// (Xvfb -displayfd {fd}, dbus-daemon --print-address={fd}).
class Daemon {
public:
    // Starts argv and waits up to timeoutMs for the first line; Line() is empty when none came.
    Daemon(std::vector<std::string> argv, int timeoutMs = 10000) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        for (std::string& arg : argv) {
            for (std::size_t at; (at = arg.find("{fd}")) != std::string::npos;) {
                arg.replace(at, 4, std::to_string(fds[1]));
            }
        }
        pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            std::vector<char*> args;
            for (std::string& arg : argv) {
                args.push_back(arg.data());
            }
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        if (pid > 0) {
            setpgid(pid, pid);
            line = ReadLine(fds[0], timeoutMs);
        }
        close(fds[0]);
    }
    ~Daemon() {
        if (pid > 0) {
            kill(-pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    // The first line the program wrote, without its line end.
    const std::string& Line() const { return line; }

private:
    static std::string ReadLine(int fd, int timeoutMs) {
        std::string text;
        pollfd waiting{fd, POLLIN, 0};
        char ch = 0;
        while (poll(&waiting, 1, timeoutMs) > 0 && read(fd, &ch, 1) == 1 && ch != '\n') {
            text += ch;
        }
        return text;
    }

    pid_t pid = -1;
    std::string line;
};

} // namespace testsupport
