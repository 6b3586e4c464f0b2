#pragma once

#include <string>

namespace durable {

// The points between the steps of a replacement.
enum class Step {
    Opened,         // the empty temporary file exists and is locked
    Written,        // a Write call added bytes to it
    Synced,         // its content is on disk (also reached, without the sync, under Sync::Later)
    BackupReplaced, // the previous target is now the backup as well
    Replaced,       // it was renamed over the target
    FolderSynced,   // the rename is on disk (also reached, without the sync, under Sync::Later)
};

// Called at every step of every replacement in the process: a seam for tests that stop a save between its
// steps.
using StepHook = void (*)(Step step, const std::string& target);
// Installs `hook` for the whole process (none by default); null removes it.
void SetStepHook(StepHook hook);

} // namespace durable
