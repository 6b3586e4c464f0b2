/*
 * Shows a run's progress by redrawing one terminal line. Show skips calls that come too soon after
 * the last drawing, while Clear resets the shown state so that the next Show draws at once.
 */
#include "ProgressLine.h"

#include "RunListener.h"

#include <cstdio>
#include <ostream>

ProgressLine::ProgressLine(std::ostream& err) : terminal(err) {}

void ProgressLine::Show(const RunProgress& progress) {
    const Clock::time_point now = Clock::now();
    if (shown && now - drawn < std::chrono::milliseconds(100))
        return;
    drawn = now;
    shown = true;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - started).count();
    char elapsed[32];
    // Minutes are not split into hours: 125 seconds give "2:05" and 3700 give "61:40".
    std::snprintf(elapsed, sizeof elapsed, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    const bool flooding = progress.phase == RunProgress::Phase::Flooding;
    terminal << "\r" << (flooding ? "flooding: " : "comparing: ") << progress.casesDone << " of "
             << progress.casesTotal << " cases done, " << progress.routersFlooded << " routers flooded, "
             << elapsed << " elapsed";
    if (!progress.currentCase.empty())
        terminal << " (" << progress.currentCase << ")";
    // Erases what a longer earlier line left behind; without a newline the text needs the flush.
    terminal << "\x1b[K" << std::flush;
}

void ProgressLine::Clear() {
    if (shown)
        terminal << "\r\x1b[K" << std::flush;
    shown = false;
}
