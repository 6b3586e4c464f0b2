/*
 * Copies the drawing state on construction and puts it back on destruction.
 */
#include "ContextKeeper.h"

namespace sketchery {

// Only a reference to the context is held, so dc must outlive the keeper; keepers may nest, the
// innermost restoring first.
ContextKeeper::ContextKeeper(ui::DC& dc)
    : m_dc(dc), m_pen(dc.GetCurrentPen()), m_brush(dc.GetCurrentBrush()), m_font(dc.GetCurrentFont()),
      m_crText(dc.GetTextColor()), m_nBkMode(dc.GetBkMode()) {}

ContextKeeper::~ContextKeeper() {
    if (!(m_dc.GetCurrentPen() == m_pen)) {
        m_dc.SelectObject(m_pen);
    }
    if (!(m_dc.GetCurrentBrush() == m_brush)) {
        m_dc.SelectObject(m_brush);
    }
    if (!(m_dc.GetCurrentFont() == m_font)) {
        m_dc.SelectObject(m_font);
    }
    m_dc.SetTextColor(m_crText);
    if (m_dc.GetBkMode() != m_nBkMode) {
        m_dc.SetBkMode(m_nBkMode);
    }
}

} // namespace sketchery
