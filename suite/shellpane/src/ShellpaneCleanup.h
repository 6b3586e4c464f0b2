#pragma once

namespace shellpane {

// Makes sure the session windows and accounting dialogs still open when the application object goes
// away are destroyed with it. Safe to call any number of times.
void InstallCleanup();

} // namespace shellpane
