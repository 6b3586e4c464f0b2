/*
 * Shows and edits the properties of a symbol in a dialog, for a new symbol as well as an existing
 * one. OnInitDialog fills the type box, sets the fields and moves them to the controls. OnOK reads
 * them back within the limits of DoDataExchange and writes name and size to the symbol, creating
 * it first if it is new.
 */
#include "iconwright_canvas/CSymbolPage.h"

#include <cassert>

#include <ui/DataExchange.h>
#include <ui/Ids.h>

#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/SymbolInfo.h"

using namespace iconwright;

CSymbolPage::CSymbolPage(ui::Wnd* pParent, bool bNew)
    : ui::Dialog(IDD_SYMBOL_PROPERTY, pParent), m_bNew(bNew), m_pParent(pParent) {}

void CSymbolPage::DoDataExchange(ui::DataExchange& dx) {
    dx.Control(IDC_SYMBOL_TYPE, m_comboType);
    dx.Text(IDC_SYMBOL_NAME_EDIT, m_strName);
    dx.MaxChars(m_strName, kMaxNameLength);
    dx.Text(IDC_ORIGIN_WIDTH, m_nWidth);
    dx.MinMaxInt(m_nWidth, kMinExtent, kMaxExtent);
    dx.Text(IDC_ORIGIN_HEIGHT, m_nHeight);
    dx.MinMaxInt(m_nHeight, kMinExtent, kMaxExtent);
    dx.Text(IDC_SYMBOL_ID, m_nID);
}

bool CSymbolPage::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    FillTypeBox();
    if (m_bNew) {
        // Suggests the next id after the highest in use: 42 if that is 41.
        m_nID = static_cast<int>(CSymbolManager::Instance()->GetMaxID() + 1);
        m_comboType.SetCurSel(0);
    } else {
        ShowSymbol();
    }
    UpdateData(false);
    return true;
}

void CSymbolPage::FillTypeBox() {
    for (const SYMBOLINFO& info : gSymbolInfo) {
        // The type travels as item data, so OnOK does not depend on the order of the rows.
        m_comboType.SetItemData(m_comboType.AddString(info.szName), info.nType);
    }
}

void CSymbolPage::ShowSymbol() {
    assert(m_pSymbol && "an existing symbol is set before the dialog runs");
    if (!m_pSymbol) {
        return;
    }
    m_nID = static_cast<int>(m_pSymbol->GetObjectID());
    m_strName = m_pSymbol->GetName();
    m_nWidth = m_pSymbol->GetOriginWidth();
    m_nHeight = m_pSymbol->GetOriginHeight();
    m_comboType.SetCurSel(m_comboType.FindString(-1, m_pSymbol->GetTypeDiscription()));
    // OnOK does not write a type to an existing symbol, so the box only shows it.
    m_comboType.EnableWindow(false);
}

void CSymbolPage::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    const int row = m_comboType.GetCurSel();
    if (row == ui::CB_ERR) {
        MessageBox("Please select the symbol type", std::string(), ui::MB_OK);
        return;
    }
    if (m_bNew && !m_pSymbol) {
        // Created only after the input is accepted, so cancelling leaves no symbol behind.
        m_pSymbol = new CSymbol(static_cast<short>(m_comboType.GetItemData(row)));
    }
    if (m_pSymbol) {
        m_pSymbol->SetName(m_strName);
        m_pSymbol->SetOriginWidth(static_cast<short>(m_nWidth));
        m_pSymbol->SetOriginHeight(static_cast<short>(m_nHeight));
    }
    EndDialog(ui::IDOK);
}
