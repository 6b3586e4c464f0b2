#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QTest>

#include <ui/Resources.h>
#include <ui/ScriptedPrompter.h>
#include <ui/WinApp.h>

#include "iconwright_resources/IconwrightResources.h"
#include "iconwright_shell/CIconwrightApp.h"
#include "iconwright_shell/CMainFrame.h"
#include "sketchery/CSymbolManager.h"

namespace shelltest {

// The sample library the build writes into <build>/Resource/.
inline std::filesystem::path SampleLibrary() {
    return std::filesystem::path(ICONWRIGHT_BINARY_DIR) / "Resource" / CSymbolManager::kLibraryFileName;
}

// The whole content of a file; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Number of main windows alive after pending deletions ran.
inline int MainWindowCount() {
    ui::PumpMessages();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += qobject_cast<QMainWindow*>(widget) != nullptr;
    }
    return count;
}

// An installation in a temporary folder: <root>/bin/iconwright and <root>/Resource/ with the sample
// library, settings in <root>/settings/, an application object pointing there and a scripted prompter.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EnsureQApplication();
        ui::AddResourceModule(IconwrightResources());
        std::string pattern = (std::filesystem::temp_directory_path() / "iconwright-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "bin");
        std::filesystem::create_directories(root / "Resource");
        // The settings live in the installation, so that no test sees another's remembered library.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((root / "settings").string()));
        std::filesystem::copy_file(SampleLibrary(), root / "Resource" / CSymbolManager::kLibraryFileName);
        app.SetModuleFileName((root / "bin" / "iconwright").string());
    }
    void TearDown() override {
        if (frame) {
            frame->DestroyWindow();
        }
        ui::PumpMessages();
        app.ExitInstance();
        CSymbolManager::Release();
        std::filesystem::remove_all(root);
    }
    // Runs the start-up and keeps the main window.
    bool Start() {
        const bool started = app.InitInstance();
        frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        return started && frame;
    }
    // Runs the start-up and makes the main window the active one, so that keys reach it.
    bool StartActive() {
        if (!Start()) {
            return false;
        }
        frame->GetWidget()->activateWindow();
        return QTest::qWaitForWindowActive(frame->GetWidget());
    }

    std::filesystem::path root;
    ui::ScriptedPrompter prompter;
    CIconwrightApp app;
    CMainFrame* frame = nullptr;
};

} // namespace shelltest
