#pragma once

#include <ui/Dialog.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "shellpane/CommandOutcome.h"
#include "shellpane/IpAccountingResults.h"

class CShellpaneFrameWnd;

// The modeless IP accounting configuration dialog of a session window. When it is created it runs the
// device's accounting commands over the session window's connection ("terminal length 0", "show ip
// interface brief", "show ip accounting") and sends the host's main window WM_IPACCT_HIGHLIGHT (the
// router and the interface in use), WM_IPACCT_RESULT (the collected output) and WM_IPACCT_COMPLETE;
// the host relays them back through the operations below (without a main window the dialog takes them
// itself). A failed connection or command shows its reason and enables Close. It lists the collected
// results per router, marks the router and interface being worked on and shows when the run is
// complete. Create it with new; closing it hides it, and the dialogs still existing when the
// application ends are destroyed with it. It holds the session window without owning it (a closed
// session reads as none).
class CAutoIpAccountingConfigDlg : public ui::Dialog {
public:
    // The dialog template's id.
    static constexpr unsigned IDD = 3100;

    // A dialog for `session` (may be null); `parent` owns it when given.
    CAutoIpAccountingConfigDlg(ui::Wnd* parent, CShellpaneFrameWnd* session);
    ~CAutoIpAccountingConfigDlg() override;

    // Creates the modeless window (hidden until shown). False when it cannot be built.
    bool Create(ui::Wnd* parent = nullptr);

    // Stores the router's collected output as its result (the stream is read, not consumed).
    void SaveCollectedResult(const std::string& router, std::stringstream& result);
    // Marks `router` and `interfaceName` (empty for none) as the ones being worked on.
    void HighLightCurRouInter(const std::string& router, const std::string& interfaceName);
    // Shows the run as complete and enables closing with OK.
    void SetControlAtComplete();

    // The state line: collecting, complete, or the reason the run failed.
    std::string GetStateText() const;
    // What the dialog shows.
    const shellpane::IpAccountingResults& GetResults() const { return results; }
    // The session window, null when none was given or it has been closed.
    CShellpaneFrameWnd* GetSessionWnd() const;

    // The dialog objects that exist now, oldest first.
    static std::vector<CAutoIpAccountingConfigDlg*> GetAll();
    // Destroys every accounting dialog that still exists (application end).
    static void DestroyAll();

    bool OnInitDialog() override;

private:
    void startRun();
    void deliver(const shellpane::CommandOutcome& outcome);
    void showFailure(const std::string& why);
    void showResults();
    void showHighlight();
    void showSession();

    CShellpaneFrameWnd* m_pSessionWnd;
    std::weak_ptr<const void> sessionAlive;
    shellpane::IpAccountingResults results;
    std::shared_ptr<int> alive = std::make_shared<int>(0); // expires with the dialog, for late answers
};
