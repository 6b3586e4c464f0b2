/*
 * Turns a stop signal into an ordinary call on a waiting thread.
 */
#include "cli/StopSignal.h"

#include <csignal>
#include <pthread.h>
#include <thread>

namespace cli {

void RunOnStopSignal(std::function<void()> stop) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must precede the thread, which inherits this mask; sigwait needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread([stopSignals, stop = std::move(stop)] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stop();
    }).detach();
}

} // namespace cli
