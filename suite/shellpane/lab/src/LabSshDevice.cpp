/*
 * Runs an SSH server on libssh, with a router command line on the shell channel and port
 * forwarding to loopback addresses. Serve accepts a socket under the bind lock, has Connection
 * install its callbacks, does the key exchange and then loops. In each round libssh runs the
 * callbacks, which set flags, queue text in pending or open forwards; then Pump writes the queued
 * text and moves socket data into the channels. The host key lives in the bind handle, so a key
 * change reaches connections accepted after it.
 */
#include "shellpane_lab/LabSshDevice.h"

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include <list>

namespace shellpane::lab {
namespace {

// An Ed25519 key has a fixed size, hence the 0. The result stays null if generation fails. The
// bind handle takes over a key imported into it, so callers do not free it.
ssh_key freshKey() {
    ssh_key key = nullptr;
    ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key);
    return key;
}

// A socket connected to a loopback address; -1 for any other address or when nothing listens.
int connectLoopback(const std::string& host, int port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    if (host.rfind("127.", 0) != 0 || inet_pton(AF_INET, host.c_str(), &where.sin_addr) != 1)
        return -1;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One forwarded channel: what arrives on the channel goes to the socket and back.
struct Forward {
    ssh_channel channel = nullptr;
    int fd = -1;
    bool closed = false;
    ssh_channel_callbacks_struct callbacks{};
};

// One SSH connection: its shell channel with the router's command line, and its forwarded channels.
class Connection {
public:
    Connection(ssh_session sessionArg, const RouterProfile& profile,
               std::function<bool(const std::string&, const std::string&)> checkArg,
               std::function<void(std::string_view)> typedArg, std::function<void(int, int)> sizedArg)
        : session(sessionArg), cli(profile), check(std::move(checkArg)), typed(std::move(typedArg)),
          sized(std::move(sizedArg)) {}

    // Frees the channels while the session still exists; Serve ends this object's scope before it
    // frees the session.
    ~Connection() {
        for (Forward& forward : forwards) {
            close(forward.fd);
            ssh_channel_free(forward.channel);
        }
        if (shell)
            ssh_channel_free(shell);
    }

    void Install() {
        serverCallbacks.userdata = this;
        serverCallbacks.auth_password_function = [](ssh_session, const char* user, const char* password,
                                                    void* self) {
            return static_cast<Connection*>(self)->check(user, password) ? int(SSH_AUTH_SUCCESS)
                                                                         : int(SSH_AUTH_DENIED);
        };
        serverCallbacks.channel_open_request_session_function = [](ssh_session, void* self) {
            return static_cast<Connection*>(self)->openShell();
        };
        ssh_callbacks_init(&serverCallbacks);
        ssh_set_server_callbacks(session, &serverCallbacks);
        // Requests that the server callbacks do not take arrive here. A return of 1 makes libssh
        // send its default reply, a refusal, and 0 means that the request was answered.
        ssh_set_message_callback(
            session,
            [](ssh_session, ssh_message message, void* self) {
                return static_cast<Connection*>(self)->onMessage(message);
            },
            this);
    }

    // Moves data along; false once the connection is over.
    bool Pump() {
        if (shell && started && !greeted) {
            greeted = true;
            pending += cli.Greeting();
        }
        if (shell && !pending.empty()) {
            ssh_channel_write(shell, pending.data(), uint32_t(pending.size()));
            pending.clear();
        }
        // This comes after the write above so that the last output still goes out: for a typed
        // exit, its echo is sent first, then EOF and close.
        if (shell && cli.Ended() && !shellClosed) {
            ssh_channel_send_eof(shell);
            ssh_channel_close(shell);
            shellClosed = true;
        }
        for (Forward& forward : forwards)
            pumpForward(forward);
        // A closed shell ends the connection only if no forward was ever accepted, because entries
        // stay in the list until the destructor. For a client that only forwards, Pump goes on
        // until it disconnects.
        return ssh_is_connected(session) && !(shellClosed && forwards.empty() && greeted);
    }

private:
    // Allows one shell per connection: a null return refuses the channel. The callbacks are
    // attached before the channel is returned, so the terminal and shell requests that follow find
    // them.
    ssh_channel openShell() {
        if (shell)
            return nullptr;
        shell = ssh_channel_new(session);
        shellCallbacks.userdata = this;
        shellCallbacks.channel_pty_request_function = [](ssh_session, ssh_channel, const char*, int cols,
                                                         int rows, int, int, void* self) {
            static_cast<Connection*>(self)->resize(cols, rows);
            return 0;
        };
        shellCallbacks.channel_pty_window_change_function = [](ssh_session, ssh_channel, int cols, int rows,
                                                               int, int, void* self) {
            static_cast<Connection*>(self)->resize(cols, rows);
            return 0;
        };
        shellCallbacks.channel_shell_request_function = [](ssh_session, ssh_channel, void* self) {
            static_cast<Connection*>(self)->started = true;
            return 0;
        };
        shellCallbacks.channel_data_function = [](ssh_session, ssh_channel, void* data, uint32_t length, int,
                                                  void* self) {
            auto* connection = static_cast<Connection*>(self);
            std::string_view bytes(static_cast<const char*>(data), length);
            connection->typed(bytes);
            connection->pending += connection->cli.Type(bytes);
            return int(length);
        };
        shellCallbacks.channel_close_function = [](ssh_session, ssh_channel, void* self) {
            static_cast<Connection*>(self)->shellClosed = true;
        };
        ssh_callbacks_init(&shellCallbacks);
        ssh_set_channel_callbacks(shell, &shellCallbacks);
        return shell;
    }

    void resize(int cols, int rows) {
        cli.SetTerminalSize(cols, rows);
        sized(cols, rows);
    }

    // Opens the socket before accepting the channel, so a target that is not loopback or does not
    // listen leads to a refusal and no channel.
    int onMessage(ssh_message message) {
        if (ssh_message_type(message) != SSH_REQUEST_CHANNEL_OPEN ||
            ssh_message_subtype(message) != SSH_CHANNEL_DIRECT_TCPIP)
            return 1;
        int fd = connectLoopback(ssh_message_channel_request_open_destination(message),
                                 ssh_message_channel_request_open_destination_port(message));
        if (fd < 0)
            return 1;
        Forward& forward = forwards.emplace_back();
        forward.fd = fd;
        forward.channel = ssh_message_channel_request_open_reply_accept(message);
        forward.callbacks.userdata = &forward;
        forward.callbacks.channel_data_function = [](ssh_session, ssh_channel, void* data, uint32_t length,
                                                     int, void* self) {
            auto* to = static_cast<Forward*>(self);
            // MSG_NOSIGNAL turns a write to a closed peer into an error; without it SIGPIPE would
            // by default end the process.
            if (send(to->fd, data, length, MSG_NOSIGNAL) < 0)
                to->closed = true;
            return int(length);
        };
        // The client's EOF closes just the sending half of the socket, so the service can still
        // finish its answer.
        forward.callbacks.channel_eof_function = [](ssh_session, ssh_channel, void* self) {
            shutdown(static_cast<Forward*>(self)->fd, SHUT_WR);
        };
        forward.callbacks.channel_close_function = [](ssh_session, ssh_channel, void* self) {
            static_cast<Forward*>(self)->closed = true;
        };
        ssh_callbacks_init(&forward.callbacks);
        ssh_set_channel_callbacks(forward.channel, &forward.callbacks);
        return 0;
    }

    // Drains the socket without blocking. With 40000 bytes waiting, full reads give 16384, 16384
    // and 7232 bytes, and the next recv fails with EAGAIN and leaves the loop. End of stream or
    // another error closes the channel.
    void pumpForward(Forward& forward) {
        char buffer[16384];
        while (!forward.closed) {
            ssize_t got = recv(forward.fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                ssh_channel_write(forward.channel, buffer, uint32_t(got));
                continue;
            }
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                ssh_channel_send_eof(forward.channel);
                ssh_channel_close(forward.channel);
                forward.closed = true;
            }
            break;
        }
    }

    ssh_session session;
    RouterCli cli;
    std::function<bool(const std::string&, const std::string&)> check;
    std::function<void(std::string_view)> typed;
    std::function<void(int, int)> sized;
    ssh_server_callbacks_struct serverCallbacks{};
    ssh_channel_callbacks_struct shellCallbacks{};
    ssh_channel shell = nullptr;
    bool started = false;
    bool greeted = false;
    bool shellClosed = false;
    std::string pending;
    std::list<Forward> forwards; // a list: the callbacks hold pointers to its elements
};

} // namespace

LabSshDevice::LabSshDevice(std::string addressArg, int portArg, RouterProfile profileArg, Login loginArg)
    : LabDevice(std::move(addressArg), portArg, std::move(profileArg), std::move(loginArg)),
      bindHandle(ssh_bind_new()) {
    bool no = false;
    // Keeps libssh from applying the system's own server configuration; it has to be set before
    // the first accept.
    ssh_bind_options_set(bindHandle, SSH_BIND_OPTIONS_PROCESS_CONFIG, &no);
    ReplaceHostKey();
}

LabSshDevice::~LabSshDevice() {
    Stop();
    ssh_bind_free(bindHandle);
}

void LabSshDevice::ReplaceHostKey() {
    std::lock_guard<std::mutex> guard(bindLock);
    ssh_bind_options_set(bindHandle, SSH_BIND_OPTIONS_IMPORT_KEY, freshKey());
}

// Uses the key stored at path, or makes one and stores it there, so that the device can keep its
// identity between runs. When saving fails, the new key is still put to use and the result is
// false.
bool LabSshDevice::KeepHostKeyIn(const std::string& path) {
    std::lock_guard<std::mutex> guard(bindLock);
    ssh_key key = nullptr;
    if (ssh_pki_import_privkey_file(path.c_str(), nullptr, nullptr, nullptr, &key) == SSH_OK)
        return ssh_bind_options_set(bindHandle, SSH_BIND_OPTIONS_IMPORT_KEY, key) == SSH_OK;
    key = freshKey();
    bool saved = ssh_pki_export_privkey_file(key, nullptr, nullptr, nullptr, path.c_str()) == SSH_OK;
    ssh_bind_options_set(bindHandle, SSH_BIND_OPTIONS_IMPORT_KEY, key);
    return saved;
}

void LabSshDevice::Serve(int fd) {
    ssh_session session = ssh_new();
    {
        // The lock covers just the accept, which reads the host key; the key exchange and the
        // session run without it, so an open connection does not hold up ReplaceHostKey.
        std::lock_guard<std::mutex> guard(bindLock);
        if (ssh_bind_accept_fd(bindHandle, session, fd) != SSH_OK) {
            ssh_free(session);
            close(fd);
            return;
        }
    }
    {
        Connection connection(
            session, Profile(),
            [this](const std::string& u, const std::string& p) { return CheckLogin(u, p); },
            [this](std::string_view bytes) { RecordTyped(bytes); },
            [this](int cols, int rows) { RecordSize(cols, rows); });
        connection.Install();
        if (ssh_handle_key_exchange(session) == SSH_OK) {
            ssh_set_auth_methods(session, SSH_AUTH_METHOD_PASSWORD);
            ssh_event event = ssh_event_new();
            ssh_event_add_session(event, session);
            // Each poll waits up to 20 ms and runs the callbacks. Forwarded sockets are not part
            // of it, so their data can wait that long for Pump. A timeout is not SSH_ERROR, so an
            // idle connection goes on.
            while (!Stopping() && ssh_event_dopoll(event, 20) != SSH_ERROR && connection.Pump()) {
            }
            ssh_event_remove_session(event, session);
            ssh_event_free(event);
        }
    }
    // The session has owned the socket since the accept, so no close(fd) is needed here.
    ssh_disconnect(session);
    ssh_free(session);
}

} // namespace shellpane::lab
