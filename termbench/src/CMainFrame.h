#pragma once

#include <ui/FrameWnd.h>
#include <ui/StatusBar.h>
#include <ui/ToolBar.h>

#include <string>
#include <vector>

class CAutoIpAccountingConfigDlg;
class CShellpaneFrameWnd;
struct TestConfig;

// Termbench's main window: tool bar, status bar, the Test menu's commands and the relay of the
// accounting messages to the latest accounting dialog.
class CMainFrame : public ui::FrameWnd {
public:
    CMainFrame();

    // The latest accounting dialog; null before the first accounting test.
    CAutoIpAccountingConfigDlg* GetAccountingDialog() const { return m_pAutoIpAcctDlg; }
    // The flat tool bar (id 0xE800) and the four-pane status bar.
    ui::ToolBar& GetToolBar() { return m_wndToolBar; }
    ui::StatusBar& GetStatusBarWnd() { return m_wndStatusBar; }

    // Where termbench.ini is looked for; by default beside the program, then in the user's configuration
    // folder.
    void SetTestConfigPaths(std::vector<std::string> paths) { m_testConfigPaths = std::move(paths); }

protected:
    int OnCreate() override;

private:
    void mapTestCommands();
    void mapAccountingMessages();
    // Reads the test configuration; false after a message box when it is missing or faulty.
    bool loadTestConfig(TestConfig& config);

    void OnTestDirect();
    void OnTestApplianceProxy();
    void OnTestStepThrough();
    void OnTestAutoIpAccounting();

    ui::LRESULT OnIpAcctResult(ui::WPARAM wParam, ui::LPARAM lParam);
    ui::LRESULT OnIpAcctHighlight(ui::WPARAM wParam, ui::LPARAM lParam);
    ui::LRESULT OnIpAcctComplete(ui::WPARAM wParam, ui::LPARAM lParam);

    ui::ToolBar m_wndToolBar;
    ui::StatusBar m_wndStatusBar;
    CAutoIpAccountingConfigDlg* m_pAutoIpAcctDlg = nullptr;
    std::vector<std::string> m_testConfigPaths;
};
