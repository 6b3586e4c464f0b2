#include "CDiffhoundDlg.h"

#include "CAboutDlg.h"
#include "diffhound_resources/DiffhoundResources.h"

#include <ui/Menu.h>
#include <ui/Resources.h>
#include <ui/WaitCursor.h>
#include <xtbrowse/CXTBrowseDialog.h>

#include <QStandardPaths>

#include <filesystem>

CDiffhoundDlg::CDiffhoundDlg(ui::Wnd* parent, std::string catalogue)
    : ui::Dialog(IDD_DIFFHOUND_DIALOG, parent) {
    catalogueDir = std::move(catalogue);
    MapCommand(IDC_BUTTON_BROWSE, [this] { OnBrowse(); });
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
    return true;
}

void CDiffhoundDlg::OnOK() {
    RunCatalogue();
}

void CDiffhoundDlg::RunCatalogue() {
    catalogueDir = GetDlgItemText(IDC_COMBO_CATALOGUE);
    std::error_code ec;
    if (!std::filesystem::is_directory(catalogueDir, ec)) {
        MessageBox(catalogueDir.empty() ? "Please choose a catalogue folder first."
                                        : "The catalogue folder " + catalogueDir + " does not exist.",
                   {}, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    {
        ui::WaitCursor wait;
        FloodCatalogue();
        CompareCatalogue();
    }
    MessageBox("Flooding and RouteTable compare is over!", {}, ui::MB_OK);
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
