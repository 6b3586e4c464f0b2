#pragma once

#include <string>
#include <string_view>

namespace shellpane {

// The terminal stream of a logged-in session, whatever carries it. Used by one thread at a time.
class SessionShell {
public:
    virtual ~SessionShell() = default;

    // Waits up to `timeoutMs` for output and appends it to `out`. False once the connection has ended,
    // with `reason` saying how.
    virtual bool Read(std::string& out, int timeoutMs, std::string& reason) = 0;
    // Sends typed bytes; false when the connection is gone.
    virtual bool Write(std::string_view bytes) = 0;
    // Tells the device the terminal's new size.
    virtual void Resize(int cols, int rows) = 0;
};

} // namespace shellpane
