#pragma once

namespace ui {

// Makes every owner-drawn button a push button in the accessibility tree, named by its accessible name,
// else its tool tip, else its caption, with the press action. Safe to call more than once.
void InstallButtonAccessibility();

} // namespace ui
