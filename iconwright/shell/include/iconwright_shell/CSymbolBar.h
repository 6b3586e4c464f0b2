#pragma once

#include <pierline/CCJControlBar.h>

// The docking bar "Symbol Manager" on the left of the main window, home of the symbol catalogue.
class CSymbolBar : public CCJControlBar {
public:
    CSymbolBar();
    ~CSymbolBar() override;

    // Non-zero when the catalogue's context menu carries the symbol commands; set by the main frame after
    // docking. Starts 0.
    short menuEnabled = 0;
};
