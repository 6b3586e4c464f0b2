#pragma once

#include <csignal>

// While it lives, SIGINT and SIGTERM do not end the process but are noted, so that a run stops after the
// case being written; the handlers before are put back at the end.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once SIGINT or SIGTERM arrived.
    static bool Received();

private:
    struct sigaction previousInt {};
    struct sigaction previousTerm {};
};
