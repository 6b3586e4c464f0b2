#pragma once

#include "durable/StepHook.h"

namespace durable {

// Tells the installed step hook, if any, that a replacement of `target` reached `step`.
void ReachStep(Step step, const std::string& target);

} // namespace durable
