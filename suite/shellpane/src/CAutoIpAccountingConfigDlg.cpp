#include "shellpane/CAutoIpAccountingConfigDlg.h"

#include <ui/Resources.h>

#include <QTreeWidget>

#include <algorithm>
#include <sstream>

#include "ShellpaneCleanup.h"
#include "ShellpaneResources.h"
#include "shellpane/CShellpaneFrameWnd.h"

using shellpane::IDC_CURRENT;
using shellpane::IDC_RESULTS;
using shellpane::IDC_SESSION;
using shellpane::IDC_STATE;

namespace {

std::vector<CAutoIpAccountingConfigDlg*>& registry() {
    static std::vector<CAutoIpAccountingConfigDlg*> dialogs;
    return dialogs;
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Adds the router's row with its entries and other lines below it; other lines span every column.
QTreeWidgetItem* addRouter(QTreeWidget* tree, const shellpane::RouterResult& result, bool highlighted) {
    std::size_t count = result.rows.size();
    std::string entries = "(" + std::to_string(count) + (count == 1 ? " entry)" : " entries)");
    auto* item = new QTreeWidgetItem(tree, QStringList{qt(result.router), qt(entries)});
    QFont font = item->font(0);
    font.setBold(highlighted);
    item->setFont(0, font);
    for (const shellpane::AccountingRow& row : result.rows)
        new QTreeWidgetItem(item, QStringList{qt(row.source), qt(row.destination),
                                              QString::number(row.packets), QString::number(row.bytes)});
    for (const std::string& line : result.otherLines)
        (new QTreeWidgetItem(item, QStringList{qt(line)}))->setFirstColumnSpanned(true);
    item->setExpanded(true);
    return item;
}

} // namespace

CAutoIpAccountingConfigDlg::CAutoIpAccountingConfigDlg(ui::Wnd* parent, CShellpaneFrameWnd* session)
    : ui::Dialog(IDD, parent), m_pSessionWnd(session) {
    if (session)
        sessionAlive = session->GetLifeToken();
    ui::AddResourceModule(shellpane::ShellpaneResources());
    registry().push_back(this);
    shellpane::InstallCleanup();
}

CAutoIpAccountingConfigDlg::~CAutoIpAccountingConfigDlg() {
    std::erase(registry(), this);
}

bool CAutoIpAccountingConfigDlg::Create(ui::Wnd* parent) {
    return ui::Dialog::Create(IDD, parent);
}

bool CAutoIpAccountingConfigDlg::OnInitDialog() {
    if (auto* tree = GetDlgItemAs<QTreeWidget>(IDC_RESULTS)) {
        tree->setColumnCount(4);
        tree->setHeaderLabels({"Router / Source", "Destination", "Packets", "Bytes"});
        tree->setHeaderHidden(false);
        // The viewport is not laid out yet; the control's own width is already the template's.
        int width = tree->width() - 2 * tree->frameWidth();
        tree->setColumnWidth(0, width * 35 / 100);
        tree->setColumnWidth(1, width * 25 / 100);
        tree->setColumnWidth(2, width * 18 / 100);
    }
    showSession();
    showResults();
    showHighlight();
    return ui::Dialog::OnInitDialog();
}

void CAutoIpAccountingConfigDlg::SaveCollectedResult(const std::string& router, std::stringstream& result) {
    results.Save(router, result.str());
    showResults();
}

void CAutoIpAccountingConfigDlg::HighLightCurRouInter(const std::string& router,
                                                      const std::string& interfaceName) {
    results.Highlight(router, interfaceName);
    showResults();
    showHighlight();
}

void CAutoIpAccountingConfigDlg::SetControlAtComplete() {
    results.Complete();
    SetDlgItemText(IDC_STATE, "IP accounting configuration complete.");
    if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(true);
}

CShellpaneFrameWnd* CAutoIpAccountingConfigDlg::GetSessionWnd() const {
    return sessionAlive.expired() ? nullptr : m_pSessionWnd;
}

void CAutoIpAccountingConfigDlg::showSession() {
    CShellpaneFrameWnd* session = GetSessionWnd();
    SetDlgItemText(IDC_SESSION, session ? session->GetSession().Caption() : std::string("Session: (none)"));
}

void CAutoIpAccountingConfigDlg::showResults() {
    auto* tree = GetDlgItemAs<QTreeWidget>(IDC_RESULTS);
    if (!tree)
        return;
    tree->clear();
    for (const shellpane::RouterResult& result : results.Routers()) {
        bool highlighted = result.router == results.HighlightedRouter();
        QTreeWidgetItem* item = addRouter(tree, result, highlighted);
        if (highlighted)
            tree->setCurrentItem(item);
    }
}

void CAutoIpAccountingConfigDlg::showHighlight() {
    if (results.HighlightedRouter().empty() && results.HighlightedInterface().empty()) {
        SetDlgItemText(IDC_CURRENT, "Current router: (none)");
        return;
    }
    const std::string& iface = results.HighlightedInterface();
    SetDlgItemText(IDC_CURRENT, "Current router: " + results.HighlightedRouter() +
                                    "   Interface: " + (iface.empty() ? std::string("(none)") : iface));
}

std::vector<CAutoIpAccountingConfigDlg*> CAutoIpAccountingConfigDlg::GetAll() {
    return registry();
}

void CAutoIpAccountingConfigDlg::DestroyAll() {
    for (CAutoIpAccountingConfigDlg* dialog : GetAll())
        delete dialog;
}
