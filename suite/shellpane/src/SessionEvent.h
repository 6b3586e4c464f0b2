#pragma once

#include <string>

#include "shellpane/CommandOutcome.h"
#include "shellpane/SessionState.h"

namespace shellpane {

// What a session's worker tells its window.
struct SessionEvent {
    enum class Kind {
        Output,       // text: bytes from the device for the terminal
        Notice,       // text: a line about the connection (progress, failures)
        State,        // state, text: the new state and, for Closed, the reason
        HostKey,      // text: the host, detail: its key's fingerprint; the window answers AnswerHostKey
        CommandsDone, // outcome: a run of commands ended
    };
    Kind kind = Kind::Output;
    std::string text;
    std::string detail;
    SessionState state = SessionState::Idle;
    CommandOutcome outcome;
};

} // namespace shellpane
