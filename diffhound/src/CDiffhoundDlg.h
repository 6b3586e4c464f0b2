#pragma once

#include "CatalogueRun.h"
#include "RunListener.h"

#include <ui/Dialog.h>

#include <chrono>
#include <string>

// Diffhound's main dialog (template 102): the catalogue folder in an editable combo box, a folder chooser,
// and "Start to compare", which runs the whole catalogue and stays open for the next run. While a run goes,
// a progress bar shows the cases done and the case being worked on, and Cancel stops the run after that
// case; after it, a list shows every case's outcome under the totals, and double-clicking a case opens its
// summary.
class CDiffhoundDlg : public ui::Dialog, public CatalogueRun, private RunListener {
public:
    // The dialog on a catalogue folder; by default "Simulation Test" on the user's desktop.
    explicit CDiffhoundDlg(ui::Wnd* parent = nullptr, std::string catalogue = DefaultCatalogueDir());

    // The built-in catalogue folder: "Simulation Test" on the current user's desktop.
    static std::string DefaultCatalogueDir();

    // "Start to compare": reads the combo box's text into catalogueDir, floods and compares the catalogue,
    // says so in a message box, then lists the outcomes. A folder that does not exist or holds no case is
    // named in a message box instead, and nothing runs.
    void RunCatalogue();
    // A system-menu command: IDM_ABOUTBOX opens the about box, the rest go to the framework.
    void OnSysCommand(unsigned id, ui::LPARAM lParam) override;

    // Shows the folder in the combo box, adds "&About Diffhound..." after a separator to the system menu and
    // sets the program icon.
    bool OnInitDialog() override;
    // The default push button runs the catalogue; the dialog stays open.
    void OnOK() override;
    // "Exit" and Esc end the dialog; while a run goes they stop it after the case being worked on.
    void OnCancel() override;

    // True while a run goes.
    bool IsRunning() const { return m_bRunning; }
    // Opens the summary of the listed case at `row` of the results list (what a double click does).
    void OpenCaseSummary(int row);

private:
    void OnBrowse();
    void setRunning(bool running);
    // Fills the totals line and the results list from caseOutcomes (CDiffhoundDlgResults.cpp).
    void showResults();
    void clearResults();

    void OnProgress(const RunProgress& where) override;
    bool StopRequested() override { return m_bCancel; }

    bool m_bRunning = false;
    bool m_bCancel = false;
    std::chrono::steady_clock::time_point m_lastPump{};
};
