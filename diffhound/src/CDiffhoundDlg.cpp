/*
 * Lets the user pick a catalogue folder, floods its cases and then compares them, and shows the
 * results. The run is a plain call made from OnOK, so the window answers during it only when
 * OnProgress pumps events. setRunning brackets the run: it sets the flag that OnOK and OnCancel
 * test, makes the dialog the listener and switches the controls.
 */
#include "CDiffhoundDlg.h"

#include "CAboutDlg.h"
#include "diffhound_resources/DiffhoundResources.h"

#include <ui/Menu.h>
#include <ui/Resources.h>
#include <ui/WaitCursor.h>
#include <xtbrowse/CXTBrowseDialog.h>

#include <QCoreApplication>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTreeWidget>

#include <filesystem>

namespace {

// How often a run lets the window answer (redraw, Cancel).
constexpr std::chrono::milliseconds kPumpInterval(30);

} // namespace

CDiffhoundDlg::CDiffhoundDlg(ui::Wnd* parent, std::string catalogue)
    : ui::Dialog(IDD_DIFFHOUND_DIALOG, parent) {
    catalogueDir = std::move(catalogue);
    MapCommand(IDC_BUTTON_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_BUTTON_CANCEL, [this] { m_bCancel = true; });
}

std::string CDiffhoundDlg::DefaultCatalogueDir() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString() +
           "/Simulation Test";
}

bool CDiffhoundDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    ui::Menu* sysMenu = GetSystemMenu();
    sysMenu->AppendMenu(ui::MF_SEPARATOR);
    sysMenu->AppendMenu(ui::MF_STRING, IDM_ABOUTBOX, ui::LoadString(IDS_ABOUTBOX));
    SetIcon(ui::LoadIcon(IDR_MAINFRAME), true);
    SetDlgItemText(IDC_COMBO_CATALOGUE, catalogueDir);
    auto* list = GetDlgItemAs<QTreeWidget>(IDC_LIST_RESULTS);
    list->setHeaderHidden(false);
    list->setHeaderLabels({"Group", "Case", "Outcome"});
    list->setRootIsDecorated(false);
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list, [this, list](QTreeWidgetItem* item) {
        OpenCaseSummary(list->indexOfTopLevelItem(item));
    });
    return true;
}

void CDiffhoundDlg::OnOK() {
    if (!m_bRunning)
        RunCatalogue();
}

// During a run this only raises the flag and the dialog stays open, since the run is still on the
// call stack and using it.
void CDiffhoundDlg::OnCancel() {
    if (m_bRunning)
        m_bCancel = true;
    else
        ui::Dialog::OnCancel();
}

void CDiffhoundDlg::RunCatalogue() {
    // The field wins over the stored folder, as its text may have changed since it was last filled
    // in.
    catalogueDir = GetDlgItemText(IDC_COMBO_CATALOGUE);
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    if (!std::filesystem::is_directory(catalogueDir, ec)) {
        MessageBox(catalogueDir.empty() ? "Please choose a catalogue folder first."
                                        : "The catalogue folder " + catalogueDir + " does not exist.",
                   {}, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (listCases(catalogueDir).empty()) {
        MessageBox("The catalogue folder " + catalogueDir + " holds no case.", {},
                   ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    clearResults();
    setRunning(true);
    {
        // The block ends the wait cursor before the closing message opens.
        ui::WaitCursor wait;
        FloodCatalogue();
        CompareCatalogue();
    }
    setRunning(false);
    MessageBox("Flooding and RouteTable compare is over!", {}, ui::MB_OK);
    showResults();
}

void CDiffhoundDlg::setRunning(bool running) {
    m_bRunning = running;
    // Cleared at both ends, so a cancel from one run cannot carry over into the next.
    m_bCancel = false;
    listener = running ? this : nullptr;
    for (int id : {IDC_COMBO_CATALOGUE, IDC_BUTTON_BROWSE, int(ui::IDOK), IDC_LIST_RESULTS})
        GetDlgItem(id)->setEnabled(!running);
    GetDlgItem(IDC_BUTTON_CANCEL)->setEnabled(running);
}

void CDiffhoundDlg::OnProgress(const RunProgress& where) {
    const bool flooding = where.phase == RunProgress::Phase::Flooding;
    auto* bar = GetDlgItemAs<QProgressBar>(IDC_PROGRESS_RUN);
    bar->setRange(0, static_cast<int>(2 * where.casesTotal));
    // Both phases share one bar: with 10 cases, 4 done stands at 4 of 20 while flooding and 14 of
    // 20 while comparing.
    bar->setValue(static_cast<int>(where.casesDone + (flooding ? 0 : where.casesTotal)));
    const std::string current = where.currentCase.empty() ? "" : ": " + where.currentCase;
    SetDlgItemText(IDC_STATIC_PROGRESS, std::string(flooding ? "Flooding" : "Comparing") + ", " +
                                            std::to_string(where.casesDone) + " of " +
                                            std::to_string(where.casesTotal) + " cases done" + current);
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPump >= kPumpInterval) {
        m_lastPump = now;
        // Handlers run here in the middle of a run, so a click on Cancel can set m_bCancel; OnOK's
        // test of m_bRunning keeps a second run from starting inside the first.
        QCoreApplication::processEvents();
    }
}

void CDiffhoundDlg::OnBrowse() {
    CXTBrowseDialog dlg(this);
    dlg.SetTitle("Please choose test case catalogue");
    if (dlg.DoModal() != ui::IDOK)
        return;
    catalogueDir = dlg.GetSelPath();
    SetDlgItemText(IDC_COMBO_CATALOGUE, catalogueDir);
}

void CDiffhoundDlg::OnSysCommand(unsigned id, ui::LPARAM lParam) {
    if (id != IDM_ABOUTBOX)
        return ui::Dialog::OnSysCommand(id, lParam);
    CAboutDlg about(this);
    about.DoModal();
}
