#pragma once

namespace shellpane {

// The states of a session window's connection: not started, connecting, connected, closed (with a
// reason), or a window that has no device to connect to.
enum class SessionState { Idle, Connecting, Connected, Closed, NoDevice };

} // namespace shellpane
