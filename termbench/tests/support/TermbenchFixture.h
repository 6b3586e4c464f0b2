#pragma once

#include <ui/ScriptedPrompter.h>
#include <ui/Trace.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMainFrame.h"
#include "CTermbenchApp.h"
#include "shellpane/CAutoIpAccountingConfigDlg.h"
#include "shellpane/CShellpaneFrameWnd.h"
#include "shellpane/ShellpaneSettings.h"
#include "support/TestConfigText.h"
#include "testsupport/TempFolder.h"

using testsupport::TempFolder;

// A started Termbench on the offscreen platform, with a test configuration in a temporary folder, a
// scripted prompter and the trace lines captured. Everything left open is destroyed at the end.
class TermbenchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        // No device book: named sessions have no device, and nothing of the user's is read.
        shellpane::ShellpaneSettings::Use({});
        previousSink = ui::SetTraceSink([this](const std::string& line) { traces.push_back(line); });
        app.SetModuleFileName(temp.File("bin/termbench"));
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        configPath = temp.Write("termbench.ini", TestConfigText());
        frame->SetTestConfigPaths({configPath});
    }

    void TearDown() override {
        if (frame)
            frame->DestroyWindow();
        ui::PumpMessages();
        CAutoIpAccountingConfigDlg::DestroyAll();
        CShellpaneFrameWnd::DestroyAll();
        ui::PumpMessages();
        app.ExitInstance();
        ui::SetTraceSink(previousSink);
    }

    // Runs a command as the menu would.
    bool Run(unsigned id) { return frame->RouteCommand(id); }

    // The session windows made since the start.
    std::vector<CShellpaneFrameWnd*> Sessions() const { return CShellpaneFrameWnd::GetAll(); }

    TempFolder temp;
    ui::ScriptedPrompter prompter;
    CTermbenchApp app;
    CMainFrame* frame = nullptr;
    std::string configPath;
    std::vector<std::string> traces;
    std::function<void(const std::string&)> previousSink;
};
