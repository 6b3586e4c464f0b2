#pragma once

#include <cstdint>

// Start-up and shut-down of the imaging library with a token, as a program does once around its life.
// Images themselves are read with Qt.
namespace Gdiplus {

using ULONG_PTR = std::uintptr_t;
using DebugEventProc = void (*)(int level, const char* message);

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, UnsupportedGdiplusVersion = 17 };

// What the caller asks of the start-up; version 1 is the only one there is.
struct GdiplusStartupInput {
    unsigned GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    bool SuppressBackgroundThread = false;
    bool SuppressExternalCodecs = false;
};

// Filled in only when the background thread is suppressed (nothing to hook here).
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// Starts the library and gives a non-zero token for the shut-down. InvalidParameter without a token or
// input, UnsupportedGdiplusVersion for a version other than 1.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Ends the start-up that gave `token`; an unknown or repeated token does nothing.
void GdiplusShutdown(ULONG_PTR token);
// True while the start-up that gave `token` has not been shut down.
bool GdiplusIsStarted(ULONG_PTR token);

} // namespace Gdiplus
