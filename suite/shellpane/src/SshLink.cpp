/*
 * Performs one SSH login over a socket that is already connected, then uses it for a forward to
 * the next leg or for a terminal. Open must succeed first; it checks the host key before it sends
 * the password. Forward hands back one end of a local socket pair and starts a thread that relays
 * between the other end and the channel, so the next login can treat it like an ordinary
 * connection. The destructor ends that thread before it frees the session.
 */
#include "SshLink.h"

#include <libssh/libssh.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "Endpoint.h"

namespace shellpane {
namespace {

// The SHA-256 fingerprint in readable form, or an empty string when the key cannot be read or
// hashed.
std::string fingerprintOf(ssh_session session) {
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(session, &key) != SSH_OK)
        return {};
    unsigned char* hash = nullptr;
    size_t length = 0;
    std::string text;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) == 0) {
        char* readable = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
        text = readable ? readable : "";
        ssh_string_free_char(readable);
        ssh_clean_pubkey_hash(&hash);
    }
    ssh_key_free(key);
    return text;
}

bool writeAll(int fd, const char* data, ssize_t length) {
    while (length > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the process.
        ssize_t sent = send(fd, data, std::size_t(length), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        length -= sent;
    }
    return true;
}

} // namespace

SshLink::SshLink() = default;

SshLink::~SshLink() {
    // The relay thread uses a channel of this session, so it has to be finished before the session
    // is freed.
    stopRelay = true;
    if (relayThread.joinable())
        relayThread.join();
    if (session) {
        ssh_disconnect(session);
        ssh_free(session);
    }
}

bool SshLink::Open(int fd, const Endpoint& leg, const Login& login, const SshOptions& options,
                   std::string& error) {
    name = leg.Text();
    session = ssh_new();
    if (!session) {
        // Without a session nothing else would own the socket, so it is closed here.
        close(fd);
        error = "Cannot start an SSH session.";
        return false;
    }
    long timeout = options.timeoutSeconds;
    bool no = false;
    // Keeps libssh from reading the SSH configuration files, so only the options set here apply.
    ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &no);
    ssh_options_set(session, SSH_OPTIONS_FD, &fd);
    // The socket is already connected, so host and port do not choose where to connect; they
    // identify the entry in the known-hosts file. For a forwarded leg they name the real host, not
    // the local socket.
    ssh_options_set(session, SSH_OPTIONS_HOST, leg.host.c_str());
    ssh_options_set(session, SSH_OPTIONS_PORT, &leg.port);
    ssh_options_set(session, SSH_OPTIONS_USER, login.first.c_str());
    // Without a file of its own a session records nothing, rather than falling back to the user's file.
    std::string knownHosts = options.knownHostsFile.empty() ? "/dev/null" : options.knownHostsFile;
    ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.c_str());
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    if (ssh_connect(session) != SSH_OK) {
        error = "SSH to " + name + " failed: " + ssh_get_error(session) + ".";
        return false;
    }
    if (!checkHostKey(options, error))
        return false;
    int answer = ssh_userauth_password(session, nullptr, login.second.c_str());
    if (answer == SSH_AUTH_SUCCESS)
        return true;
    // An error means the exchange itself broke; other answers mean the server did not accept this
    // user and password.
    if (answer == SSH_AUTH_ERROR)
        error = "SSH login to " + name + " failed: " + ssh_get_error(session) + ".";
    else
        error = name + " refused the login of user " + login.first + ".";
    return false;
}

bool SshLink::checkHostKey(const SshOptions& options, std::string& error) {
    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return true;
    case SSH_KNOWN_HOSTS_CHANGED:
    // The host is known, but with a key of another type; this is refused like a changed key.
    case SSH_KNOWN_HOSTS_OTHER:
        error = "The host key of " + name + " has changed since it was accepted; the connection is refused.";
        return false;
    // A missing known-hosts file and a host not listed in it both lead to the question below.
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        break;
    case SSH_KNOWN_HOSTS_ERROR:
        error = "The host key of " + name + " cannot be checked: " + ssh_get_error(session) + ".";
        return false;
    }
    std::string fingerprint = fingerprintOf(session);
    // Without a callback to ask, a new key is refused.
    if (!options.acceptNewHostKey || !options.acceptNewHostKey(name, fingerprint)) {
        error = "The host key of " + name + " was not accepted.";
        return false;
    }
    std::error_code ec;
    // A failure to create the folder is not reported here; it shows when the key cannot be written
    // below.
    if (!options.knownHostsFile.empty())
        std::filesystem::create_directories(std::filesystem::path(options.knownHostsFile).parent_path(), ec);
    if (ssh_session_update_known_hosts(session) != SSH_OK) {
        error = "The host key of " + name + " cannot be recorded in " + options.knownHostsFile + ".";
        return false;
    }
    return true;
}

// Call it at most once per link: there is one relayThread, and assigning over a thread that is
// still joinable terminates the process.
int SshLink::Forward(const Endpoint& to, std::string& error) {
    ssh_channel channel = ssh_channel_new(session);
    if (!channel || ssh_channel_open_forward(channel, to.host.c_str(), to.port, "127.0.0.1", 0) != SSH_OK) {
        error = name + " cannot open a channel to " + to.Text() + ": " + ssh_get_error(session) + ".";
        if (channel)
            ssh_channel_free(channel);
        return -1;
    }
    // The next login needs a file descriptor, which a channel is not. The relay keeps pair[0] and
    // closes it; pair[1] goes to the caller, who owns it.
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        error = "Cannot make a local socket for the channel to " + to.Text() + ".";
        ssh_channel_free(channel);
        return -1;
    }
    relayThread = std::thread([this, channel, local = pair[0]] { relay(channel, local); });
    return pair[1];
}

// Moves data both ways between the forwarded channel and the local socket until one of them ends;
// then closes the other, so the login carried inside sees the end too.
void SshLink::relay(ssh_channel channel, int local) {
    char buffer[16384];
    while (!stopRelay) {
        pollfd waiting{local, POLLIN, 0};
        // Waits at most 10 ms on the local side, so channel data and stopRelay are looked at
        // regularly even when nothing is being sent.
        if (poll(&waiting, 1, 10) > 0) {
            ssize_t got = recv(local, buffer, sizeof buffer, 0);
            if (got <= 0 || ssh_channel_write(channel, buffer, uint32_t(got)) == SSH_ERROR)
                break;
        }
        int got = ssh_channel_read_nonblocking(channel, buffer, sizeof buffer, 0);
        // A read of 0 usually means there is no data yet; it ends the relay only together with
        // end-of-file.
        if (got == SSH_ERROR || (got == 0 && ssh_channel_is_eof(channel)))
            break;
        if (got > 0 && !writeAll(local, buffer, got))
            break;
    }
    shutdown(local, SHUT_RDWR);
    close(local);
    ssh_channel_close(channel);
    ssh_channel_free(channel);
}

// The order is fixed: the session channel is opened, then the terminal is requested, then the
// shell that runs in it. The caller frees the returned channel.
ssh_channel SshLink::OpenShell(int cols, int rows, std::string& error) {
    ssh_channel channel = ssh_channel_new(session);
    if (channel && ssh_channel_open_session(channel) == SSH_OK &&
        ssh_channel_request_pty_size(channel, "xterm", cols, rows) == SSH_OK &&
        ssh_channel_request_shell(channel) == SSH_OK)
        return channel;
    // The message is read from the session before the channel is freed.
    error = name + " refused the terminal: " + ssh_get_error(session) + ".";
    if (channel)
        ssh_channel_free(channel);
    return nullptr;
}

} // namespace shellpane
