#pragma once

#include <string>
#include <vector>

namespace shellpane {

// What a run of commands at a device's prompt gave: each command's output (without its echo and the
// prompt after it) and the router's name from its prompt; or, when `ok` is false, why it failed.
struct CommandOutcome {
    bool ok = false;
    std::string error;
    std::string router;
    std::vector<std::string> outputs;
};

} // namespace shellpane
