#pragma once

#include <ui/DC.h>

namespace sketchery {

// Keeps the context's pen, brush, font, text colour and background mode for a scope (a whole symbol's
// drawing), restoring only what changed.
class ContextKeeper {
public:
    explicit ContextKeeper(ui::DC& dc);
    ~ContextKeeper();
    ContextKeeper(const ContextKeeper&) = delete;
    ContextKeeper& operator=(const ContextKeeper&) = delete;

private:
    ui::DC& m_dc;
    ui::Pen m_pen;
    ui::Brush m_brush;
    ui::LogFont m_font;
    ui::COLORREF m_crText;
    int m_nBkMode;
};

} // namespace sketchery
