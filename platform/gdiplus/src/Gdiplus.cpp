/*
 * Hands out start-up tokens and keeps the live ones in a set; no other library state is set up.
 * One mutex guards both the set and the counter, so calls may come from several threads.
 */
#include "gdiplus/Gdiplus.h"

#include <mutex>
#include <set>

namespace Gdiplus {

namespace {

struct Tokens {
    std::mutex lock;
    std::set<ULONG_PTR> live;
    // Starts at 1, so zero is not the first token, and counts upward, so an ended token is not
    // handed to the next caller.
    ULONG_PTR next = 1;
};

Tokens& tokens() {
    static Tokens* t = new Tokens; // outlives every static destructor that may shut down late
    return *t;
}

} // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    if (output)
        *output = GdiplusStartupOutput{};
    Tokens& t = tokens();
    std::lock_guard guard(t.lock);
    *token = t.next++;
    t.live.insert(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
    Tokens& t = tokens();
    std::lock_guard guard(t.lock);
    t.live.erase(token);
}

bool GdiplusIsStarted(ULONG_PTR token) {
    Tokens& t = tokens();
    std::lock_guard guard(t.lock);
    return t.live.count(token) != 0;
}

} // namespace Gdiplus
