#pragma once

#include <atomic>
#include <string>

namespace shellpane {

struct Endpoint;

// Opens a TCP connection to `to` (IPv4, a name is resolved) within `timeoutSeconds`, giving up early
// when `stop` turns true. The connected socket, or -1 with `error` saying why (refused, no answer in
// time, unknown host).
int ConnectTcp(const Endpoint& to, int timeoutSeconds, const std::atomic<bool>& stop, std::string& error);

} // namespace shellpane
