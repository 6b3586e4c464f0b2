/*
 * Collects IP accounting data through a session window and shows it per router. Opening the dialog
 * starts the run; its outcome reaches deliver, which sends it as messages to the main window or,
 * without one, calls this dialog's own methods. Those store into results first and then update the
 * tree or the text lines. Live dialogs are kept in a registry that the constructor and destructor
 * maintain.
 */
#include "shellpane/CAutoIpAccountingConfigDlg.h"

#include <ui/Resources.h>
#include <ui/WinApp.h>

#include <QTreeWidget>

#include <algorithm>
#include <sstream>

#include "InterfaceInUse.h"
#include "ShellpaneCleanup.h"
#include "ShellpaneResources.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "shellpane/IpAccountingMessages.h"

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
    // The parent passed to the constructor owns the item, so nothing here deletes it.
    auto* item = new QTreeWidgetItem(tree, QStringList{qt(result.router), qt(entries)});
    QFont font = item->font(0);
    font.setBold(highlighted);
    item->setFont(0, font);
    for (const shellpane::AccountingRow& row : result.rows)
        new QTreeWidgetItem(item, QStringList{qt(row.source), qt(row.destination),
                                              QString::number(row.packets), QString::number(row.bytes)});
    for (const std::string& line : result.otherLines)
        (new QTreeWidgetItem(item, QStringList{qt(line)}))->setFirstColumnSpanned(true);
    // Works only for an item that is already in a tree, which the constructor took care of.
    item->setExpanded(true);
    return item;
}

} // namespace

CAutoIpAccountingConfigDlg::CAutoIpAccountingConfigDlg(ui::Wnd* parent, CShellpaneFrameWnd* session)
    : ui::Dialog(IDD, parent), m_pSessionWnd(session) {
    // The window may go away while the dialog is open; the token tells GetSessionWnd whether the
    // pointer still holds.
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
        // The three widths take 78 percent: of 600 pixels, 210, 150 and 108, which leaves 132 for
        // the last column.
        tree->setColumnWidth(0, width * 35 / 100);
        tree->setColumnWidth(1, width * 25 / 100);
        tree->setColumnWidth(2, width * 18 / 100);
    }
    showSession();
    showResults();
    showHighlight();
    bool answer = ui::Dialog::OnInitDialog();
    // The run starts last because RunCommands may call back at once, for example when there is no
    // device, and the failure text then needs finished controls.
    startRun();
    return answer;
}

void CAutoIpAccountingConfigDlg::startRun() {
    CShellpaneFrameWnd* session = GetSessionWnd();
    if (!session) {
        showFailure("there is no session window to collect from.");
        return;
    }
    // The answer can come after the dialog is deleted; the callback then finds the token expired
    // and does not touch this.
    std::weak_ptr<int> living = alive;
    // The answers are picked by position in deliver: output 1 is the interface list and output 2
    // the accounting. The first command switches off paging, so that long answers do not stop for
    // a key.
    session->RunCommands({"terminal length 0", "show ip interface brief", "show ip accounting"},
                         [this, living](const shellpane::CommandOutcome& outcome) {
                             if (!living.expired())
                                 deliver(outcome);
                         });
}

// Sends the run's messages to the host's main window, which relays them to its accounting dialog.
void CAutoIpAccountingConfigDlg::deliver(const shellpane::CommandOutcome& outcome) {
    if (!outcome.ok || outcome.outputs.size() < 3) {
        showFailure(outcome.error.empty() ? "the device gave no accounting output." : outcome.error);
        return;
    }
    CShellpaneFrameWnd* session = GetSessionWnd();
    // The session's device name stands in when the outcome carries no router name.
    std::string router =
        outcome.router.empty() && session ? session->GetSession().deviceName : outcome.router;
    std::string interfaceName =
        shellpane::InterfaceInUse(outcome.outputs[1], session ? session->GetDeviceHost() : "");
    std::stringstream collected(outcome.outputs[2]);
    ui::Wnd* host = ui::AfxGetMainWnd();
    if (!host) {
        HighLightCurRouInter(router, interfaceName);
        SaveCollectedResult(router, collected);
        SetControlAtComplete();
        return;
    }
    // A null pointer stands for no known interface. The names go out as heap strings that this
    // method gives up, while collected is a local, so the receiver has to finish with it before
    // SendMessage returns.
    auto* interfaceText = interfaceName.empty() ? nullptr : new std::string(interfaceName);
    ui::SendMessage(host, WM_IPACCT_HIGHLIGHT, reinterpret_cast<ui::WPARAM>(new std::string(router)),
                    reinterpret_cast<ui::LPARAM>(interfaceText));
    ui::SendMessage(host, WM_IPACCT_RESULT, reinterpret_cast<ui::WPARAM>(new std::string(router)),
                    reinterpret_cast<ui::LPARAM>(&collected));
    ui::SendMessage(host, WM_IPACCT_COMPLETE);
}

void CAutoIpAccountingConfigDlg::showFailure(const std::string& why) {
    SetDlgItemText(IDC_STATE, "IP accounting failed: " + why);
    // OK is enabled on failure as well as on completion, so the user is not left waiting.
    if (QWidget* ok = GetDlgItem(ui::IDOK))
        ok->setEnabled(true);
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

std::string CAutoIpAccountingConfigDlg::GetStateText() const {
    return GetDlgItemText(IDC_STATE);
}

CShellpaneFrameWnd* CAutoIpAccountingConfigDlg::GetSessionWnd() const {
    // An unset token counts as expired, so a dialog made without a session gives null as well.
    return sessionAlive.expired() ? nullptr : m_pSessionWnd;
}

void CAutoIpAccountingConfigDlg::showSession() {
    CShellpaneFrameWnd* session = GetSessionWnd();
    SetDlgItemText(IDC_SESSION, session ? session->GetSession().Caption() : std::string("Session: (none)"));
}

void CAutoIpAccountingConfigDlg::showResults() {
    auto* tree = GetDlgItemAs<QTreeWidget>(IDC_RESULTS);
    // Results saved before the controls exist are drawn by OnInitDialog.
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
    // GetAll gives a copy, which the loop needs because each delete removes its dialog from the
    // registry.
    for (CAutoIpAccountingConfigDlg* dialog : GetAll())
        delete dialog;
}
