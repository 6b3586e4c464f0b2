/*
 * Lets callers wait for a condition while window messages and Qt events keep being processed on
 * the same thread, so that the code waited for can make progress.
 */
#include "shellpane_lab/LabWait.h"

#include <ui/WinApp.h>

#include <QCoreApplication>

#include <chrono>
#include <thread>

#include "shellpane/CShellpaneFrameWnd.h"

namespace shellpane::lab {

bool WaitUntil(const std::function<bool()>& done, int limitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        // One last check, in case the condition came true while the deadline passed.
        if (std::chrono::steady_clock::now() > deadline)
            return done();
        ui::PumpMessages();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string ScreenOf(const CShellpaneFrameWnd& wnd) {
    std::string text;
    for (const std::string& line : wnd.GetScreenText())
        text += line + "\n";
    return text;
}

bool WaitForScreen(const CShellpaneFrameWnd& wnd, const std::string& text, int limitMs) {
    return WaitUntil([&] { return ScreenOf(wnd).find(text) != std::string::npos; }, limitMs);
}

} // namespace shellpane::lab
