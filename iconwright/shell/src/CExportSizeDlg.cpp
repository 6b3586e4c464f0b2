/*
 * Asks for an export size in a dialog, exchanging m_nSize with its field and checking it against
 * kMinSize and kMaxSize.
 */
#include "iconwright_shell/CExportSizeDlg.h"

#include <ui/DataExchange.h>

#include "iconwright_resources/IconwrightIds.h"

CExportSizeDlg::CExportSizeDlg(ui::Wnd* pParent, int nSize)
    : ui::Dialog(iconwright::IDD_EXPORT_SIZE, pParent), m_nSize(nSize) {}

void CExportSizeDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(iconwright::IDC_EXPORT_SIZE, m_nSize);
    dx.MinMaxInt(m_nSize, kMinSize, kMaxSize);
}
