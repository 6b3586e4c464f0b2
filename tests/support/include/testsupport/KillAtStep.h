#pragma once

#include <durable/StepHook.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Stops a save at a chosen step of its file replacements, the way a kill at that moment would: the save
// runs in a child process that sends itself SIGKILL there. The parent then looks at what is on disk.
namespace durable::testing {

// Where the child stops: the `occurrence`-th time (counted from 1) that a replacement reaches `step`,
// counting only targets whose path ends in `targetSuffix` when that is given.
struct StopPoint {
    Step step = Step::Opened;
    int occurrence = 1;
    std::string targetSuffix;
};

inline StopPoint& CurrentStop() {
    static StopPoint stop;
    return stop;
}

inline void KillHere(Step step, const std::string& target) {
    StopPoint& stop = CurrentStop();
    const std::string& suffix = stop.targetSuffix;
    const bool forTarget =
        suffix.empty() || (target.size() >= suffix.size() &&
                           target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0);
    if (step == stop.step && forTarget && --stop.occurrence == 0) {
        ::kill(::getpid(), SIGKILL);
    }
}

// Runs `save` in a child process stopped at `stop`. True when the child was killed there; false when it
// ran to its end without reaching that point.
inline bool RunKilledAt(const StopPoint& stop, const std::function<void()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        CurrentStop() = stop;
        SetStepHook(KillHere);
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Every step of one replacement, in order.
inline constexpr Step kAllSteps[] = {Step::Opened,         Step::Written,  Step::Synced,
                                     Step::BackupReplaced, Step::Replaced, Step::FolderSynced};

} // namespace durable::testing
