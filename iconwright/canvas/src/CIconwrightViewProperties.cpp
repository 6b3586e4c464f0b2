#include "iconwright_canvas/CIconwrightView.h"

#include "sketchery/CSymbol.h"

void CIconwrightView::ApplySymbolProperties(const std::string& strName, short nWidth, short nHeight) {
    if (!m_pSymbol) {
        return;
    }
    const bool modified = m_pSymbol->IsModified();
    m_pSymbol->SetName(strName);
    m_pSymbol->SetOriginWidth(nWidth);
    m_pSymbol->SetOriginHeight(nHeight);
    m_editName.DestroyWindow();
    CreateNameBox();
    m_pSymbol->SetModified(modified);
    Invalidate(true);
}
