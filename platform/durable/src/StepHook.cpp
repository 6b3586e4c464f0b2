/*
 * Keeps one process-wide hook in an atomic and calls it, on the reporting thread, for each step
 * reached.
 */
#include "durable/StepHook.h"

#include "Steps.h"

#include <atomic>

namespace durable {
namespace {

std::atomic<StepHook> installedHook{nullptr};

} // namespace

void SetStepHook(StepHook hook) {
    installedHook.store(hook);
}

void ReachStep(Step step, const std::string& target) {
    if (StepHook hook = installedHook.load()) {
        hook(step, target);
    }
}

} // namespace durable
