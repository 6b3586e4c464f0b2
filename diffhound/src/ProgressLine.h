#pragma once

#include <chrono>
#include <iosfwd>

struct RunProgress;

// One line on a terminal that shows where a run stands: cases done of all, routers flooded and the time
// elapsed, redrawn in place at most ten times a second.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err);

    // Redraws the line unless it was drawn less than a tenth of a second ago.
    void Show(const RunProgress& progress);
    // Removes the line, leaving the cursor at the start of the empty line.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& terminal;
    const Clock::time_point started = Clock::now();
    Clock::time_point drawn{};
    bool shown = false;
};
