/*
 * Replaces the handlers of SIGINT and SIGTERM with one that only sets a process-wide flag, which
 * Received reads, and restores the saved handlers on destruction.
 */
#include "StopSignals.h"

namespace {

volatile std::sig_atomic_t received = 0;

void noteSignal(int) {
    received = 1;
}

} // namespace

StopSignals::StopSignals() {
    // A signal noted during an earlier object's life must not stop this run.
    received = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool StopSignals::Received() {
    return received != 0;
}
