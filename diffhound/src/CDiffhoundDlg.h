#pragma once

#include "CatalogueRun.h"

#include <ui/Dialog.h>

#include <string>

// Diffhound's main dialog (template 102): the catalogue folder in an editable combo box, a folder chooser,
// and "Start to compare", which runs the whole catalogue and stays open for the next run.
class CDiffhoundDlg : public ui::Dialog, public CatalogueRun {
public:
    // The dialog on a catalogue folder; by default "Simulation Test" on the user's desktop.
    explicit CDiffhoundDlg(ui::Wnd* parent = nullptr, std::string catalogue = DefaultCatalogueDir());

    // The built-in catalogue folder: "Simulation Test" on the current user's desktop.
    static std::string DefaultCatalogueDir();

    // "Start to compare": reads the combo box's text into catalogueDir, floods and compares the catalogue,
    // then says so in a message box. A folder that does not exist is named in a message box instead, and
    // nothing runs.
    void RunCatalogue();
    // A system-menu command: IDM_ABOUTBOX opens the about box, the rest go to the framework.
    void OnSysCommand(unsigned id, ui::LPARAM lParam) override;

    // Shows the folder in the combo box, adds "&About Diffhound..." after a separator to the system menu and
    // sets the program icon.
    bool OnInitDialog() override;
    // The default push button runs the catalogue; the dialog stays open.
    void OnOK() override;

private:
    void OnBrowse();
};
