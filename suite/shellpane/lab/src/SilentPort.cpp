/*
 * Listens on a loopback port without ever accepting, so clients connect and then hear nothing.
 */
#include "shellpane_lab/SilentPort.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shellpane::lab {

SilentPort::SilentPort() : fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, whose number is read back below.
    bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
    listen(fd, 4);
    socklen_t length = sizeof where;
    getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length);
    port = ntohs(where.sin_port);
}

SilentPort::~SilentPort() {
    close(fd);
}

} // namespace shellpane::lab
