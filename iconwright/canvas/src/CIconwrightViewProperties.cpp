#include "iconwright_canvas/CIconwrightView.h"

#include "sketchery/CSymbol.h"

void CIconwrightView::ApplySymbolProperties(const std::string& strName, short nWidth, short nHeight) {
    if (!m_pSymbol) {
        return;
    }
    const bool modified = m_pSymbol->IsModified();
    // The library takes the same change, so a copy that matched it still does.
    const bool stored = m_history.IsClean();
    Record("Symbol Properties", [&] {
        m_pSymbol->SetName(strName);
        m_pSymbol->SetOriginWidth(nWidth);
        m_pSymbol->SetOriginHeight(nHeight);
    });
    if (stored) {
        m_history.SetClean();
    }
    m_editName.DestroyWindow();
    LayoutCanvas();
    CreateNameBox(strName);
    m_pSymbol->SetModified(modified);
    Invalidate(true);
}
