// The main frame's library folder (start-up, Open library, New library) and its picture export.
#include "iconwright_shell/CMainFrame.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <ui/Ids.h>
#include <ui/Prompter.h>
#include <ui/Trace.h>
#include <ui/WinApp.h>

#include "PngEncoder.h"
#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_shell/CExportSizeDlg.h"
#include "iconwright_shell/CIconwrightApp.h"
#include "iconwright_shell/LibraryFolder.h"
#include "iconwright_shell/SymbolPicture.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"

namespace {

constexpr const char* kLoadFailure = "Failed to load the symbol library.";
constexpr const char* kWarnCaption = "warn";
constexpr const char* kPictureFilter = "SVG pictures (*.svg);;PNG pictures (*.png)";

// Gives an empty string when there is no application object, which LoadSymbolLibrary takes as a
// failure. An application that isn't a CIconwrightApp can't be asked for a start folder, so the
// program path is used for it.
std::string StartLibraryFolder() {
    std::string folder;
    if (const auto* app = dynamic_cast<const CIconwrightApp*>(ui::AfxGetApp())) {
        app->GetStartLibraryFolder(folder);
    } else if (const ui::WinApp* plain = ui::AfxGetApp()) {
        LibraryFolderFromProgramPath(plain->GetModuleFileName(), folder);
    }
    return folder;
}

void RememberLibraryFolder(const std::string& folder) {
    if (auto* app = dynamic_cast<CIconwrightApp*>(ui::AfxGetApp())) {
        app->RememberLibraryFolder(folder);
    }
}

} // namespace

bool CMainFrame::LoadSymbolLibrary() {
    const std::string folder = StartLibraryFolder();
    if (folder.empty() || !OpenLibrary(folder)) {
        return false;
    }
    m_wndSymbolBar.GetTypeBox().SetCurSel(0);
    m_wndSymbolBar.OnTypeChanged();
    return true;
}

// Points the shared CSymbolManager at the folder and loads from there. Success also remembers the
// folder for the next start and passes the path to the edit control. Failure puts the old path
// back and returns false.
bool CMainFrame::OpenLibrary(const std::string& folder) {
    CSymbolManager* library = CSymbolManager::Instance();
    const std::string previous = library->GetFilePath();
    library->SetFilePath(AsLibraryFolder(folder));
    if (!library->Load()) {
        TRACE("%s\n", library->GetLastError().c_str());
        std::fprintf(stderr, "iconwright: cannot load the symbol library in %s: %s\n",
                     library->GetFilePath().c_str(), library->GetLastError().c_str());
        // Restored after the messages above, because they print the path that failed.
        library->SetFilePath(previous);
        MessageBox(kLoadFailure, std::string(), ui::MB_OK);
        return false;
    }
    RememberLibraryFolder(library->GetFilePath());
    if (m_pView) {
        m_pView->GetEditCtrl().SetMapPath(library->GetFilePath());
    }
    return true;
}

bool CMainFrame::LeaveEditedSymbol() {
    if (!m_pView || SaveCurrentSymbol(true) == SaveOutcome::Cancelled) {
        return false;
    }
    // Needed after a save as well, since StoreNewSymbol leaves a symbol it has just stored in the
    // view.
    m_pView->SetSymbol(nullptr);
    ClearTracker();
    m_pView->Invalidate();
    return true;
}

bool CMainFrame::ChooseLibraryFolder(const char* title, std::string& folder) {
    // The string is both input and output: it goes in as the current library's path and comes back
    // as the user's choice.
    folder = CSymbolManager::Instance()->GetFilePath();
    return ui::GetPrompter().BrowseForFolder(this, title, folder);
}

void CMainFrame::ShowLibrary() {
    m_wndSymbolBar.OnTypeChanged();
    m_wndSymbolBar.Invalidate(true);
}

void CMainFrame::OnLibraryOpen() {
    std::string folder;
    // The folder is chosen before the edited symbol is let go, so backing out of the dialog leaves
    // the editing as it was.
    if (!ChooseLibraryFolder("Open library", folder) || !LeaveEditedSymbol()) {
        return;
    }
    if (OpenLibrary(folder)) {
        ShowLibrary();
    }
}

void CMainFrame::OnLibraryNew() {
    std::string folder;
    if (!ChooseLibraryFolder("New library", folder)) {
        return;
    }
    const std::string libraryFolder = AsLibraryFolder(folder);
    std::error_code ignored;
    // Tested before LeaveEditedSymbol, so that a refusal keeps the edited symbol in the view.
    if (std::filesystem::exists(libraryFolder + CSymbolManager::kLibraryFileName, ignored)) {
        MessageBox("The folder already holds a symbol library.", kWarnCaption, ui::MB_OK);
        return;
    }
    if (!LeaveEditedSymbol()) {
        return;
    }
    // Taken before Release, as the failure path below has to point the manager back at this folder
    // and load it again.
    const std::string previous = CSymbolManager::Instance()->GetFilePath();
    // The library held now matches its file (the edited symbol was just saved or dropped), so it can be
    // read back should the new one fail.
    CSymbolManager::Release();
    CSymbolManager::Instance()->SetFilePath(libraryFolder);
    if (!CSymbolManager::Instance()->Save()) {
        std::fprintf(stderr, "iconwright: %s\n", CSymbolManager::Instance()->GetLastError().c_str());
        MessageBox("Failed to create the symbol library.", std::string(), ui::MB_OK);
        CSymbolManager::Release();
        CSymbolManager::Instance()->SetFilePath(previous);
        CSymbolManager::Instance()->Load();
        ShowLibrary();
        return;
    }
    // Goes through OpenLibrary although the manager already has the folder, because that call also
    // remembers it and hands the path to the edit control.
    OpenLibrary(libraryFolder);
    ShowLibrary();
}

void CMainFrame::OnSymbolExport() {
    if (m_pView && m_pView->GetSymbol()) {
        ExportPicture(*m_pView->GetSymbol());
    }
}

void CMainFrame::OnCatalogueExport() {
    if (CSymbol* stored = FindCatalogueSymbol()) {
        ExportPicture(*stored);
    }
}

void CMainFrame::ExportPicture(CSymbol& symbol) {
    // The folder and the symbol name are joined directly: a library path of icons/ and a symbol
    // called pump propose icons/pump.svg.
    std::string path = CSymbolManager::Instance()->GetFilePath() + symbol.GetName() + ".svg";
    if (!ui::GetPrompter().ChooseFile(this, false, kPictureFilter, path)) {
        return;
    }
    // Stays zero for a path that doesn't end in .png. For a PNG the dialog supplies the size and
    // is handed the longer side, such as 64 for a symbol of 64 by 48.
    int size = 0;
    if (QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive)) {
        CExportSizeDlg dialog(this, std::max<int>(symbol.GetOriginWidth(), symbol.GetOriginHeight()));
        if (dialog.DoModal() != ui::IDOK) {
            return;
        }
        size = dialog.m_nSize;
    }
    std::string error;
    if (!ExportSymbol(symbol, GetSelectedStateBit(), path, size, error)) {
        MessageBox(error, kWarnCaption, ui::MB_OK);
    }
}

void CMainFrame::OnCopyPicture() {
    CSymbol* symbol = m_pView ? m_pView->GetSymbol() : nullptr;
    if (!symbol) {
        return;
    }
    const int state = GetSelectedStateBit();
    // The clipboard takes ownership of this object in setMimeData, so it isn't deleted here. It
    // offers the picture as an image, as PNG bytes and as SVG, so the receiving program can take
    // the form it knows.
    auto* data = new QMimeData();
    const QImage png = RenderSymbolPng(*symbol, state, 0);
    data->setImageData(png);
    data->setData("image/png", EncodePng(png));
    data->setData("image/svg+xml", RenderSymbolSvg(*symbol, state, 0));
    QApplication::clipboard()->setMimeData(data);
}
