#pragma once

#include <cstddef>
#include <string>

struct CaseOutcome;
struct RouterFindings;

// Where a catalogue run stands, for progress displays.
struct RunProgress {
    enum class Phase { Flooding, Comparing };
    Phase phase = Phase::Flooding;
    // Cases of this phase finished, of the cases the run covers.
    size_t casesDone = 0;
    size_t casesTotal = 0;
    // "<group>/<case>" being worked on; "" between cases.
    std::string currentCase;
    // Routers flooded so far in the run.
    size_t routersFlooded = 0;
};

// Hears of a catalogue run on the thread that runs it, and is asked between cases whether to stop. Every
// call does nothing by default.
class RunListener {
public:
    virtual ~RunListener() = default;

    // A case started or ended, or a router was flooded.
    virtual void OnProgress(const RunProgress& progress) { (void)progress; }
    // One router's pair of tables was compared and differs; `findings` lives only for the call.
    virtual void OnRouterDiffers(const CaseOutcome& outcome, const RouterFindings& findings) {
        (void)outcome;
        (void)findings;
    }
    // One case was compared (or, when the run stopped before it, passed over).
    virtual void OnCaseCompared(const CaseOutcome& outcome) { (void)outcome; }
    // True to stop the run after the case being worked on.
    virtual bool StopRequested() { return false; }
};
