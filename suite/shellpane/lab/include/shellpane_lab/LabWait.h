#pragma once

#include <functional>
#include <string>

class CShellpaneFrameWnd;

namespace shellpane::lab {

// Runs the event loop (posted messages included) until `done` holds or `limitMs` have passed; the
// answer of `done` at the end.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 10000);
// The lines of a session window's screen, each followed by "\n".
std::string ScreenOf(const CShellpaneFrameWnd& wnd);
// Waits until the screen shows `text`.
bool WaitForScreen(const CShellpaneFrameWnd& wnd, const std::string& text, int limitMs = 10000);

} // namespace shellpane::lab
