#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pierline/CCJFrameWnd.h>
#include <pierline/CCJToolBar.h>

#include "iconwright_canvas/EditFrame.h"
#include "iconwright_shell/CAnimateIcon.h"
#include "iconwright_shell/CDrawParaBar.h"
#include "iconwright_shell/CFlatCombox.h"
#include "iconwright_shell/CSymbolBar.h"
#include "iconwright_shell/SaveOutcome.h"

class CDrawObject;
class CSymbol;
class CIconwrightView;

// Iconwright's main window: the edit view in the client area, the main, object, auxiliary and
// drawing-parameter tool bars, the symbol bar on the left, the state selection box and the animated icon.
// Creating it (LoadFrame(128)) loads the symbol library; a library that cannot be loaded fails creation.
class CMainFrame : public CCJFrameWnd, public EditFrame {
public:
    // Window size at creation.
    static constexpr int kWidth = 802;
    static constexpr int kHeight = 610;

    // A frame of 802 x 610 with its commands mapped; LoadFrame(128) creates the window.
    CMainFrame();
    ~CMainFrame() override;

    // The item value of the selected state row, -1 when no row is selected.
    int GetSelectedStateBit() const override;

    // The line-width box's row + 1 (1 to 10) and the line-style box's row (0 to 5).
    short QueryLineThick() const override;
    short QueryLineStyle() const override;
    // Gives the edit view the background picker's colour as its canvas background and the edit control
    // the bar's line width, line style, line colour and fill colour.
    void ApplyDrawParameters() override;

    // The edit view; nullptr until the client area is built.
    CIconwrightView* GetEditView() const { return m_pView; }
    // The frame's bars and controls, created with the window: main bar 128, object bar 130, auxiliary bar
    // 132, drawing-parameter bar 135, symbol bar 134, state selection box 32833 and the animated icon.
    CCJToolBar& GetMainBar() { return m_wndMainBar; }
    CCJToolBar& GetObjectBar() { return m_wndObjectBar; }
    CCJToolBar& GetAuxBar() { return m_wndAuxBar; }
    CDrawParaBar& GetParaBar() { return m_wndParaBar; }
    CSymbolBar& GetSymbolBar() { return m_wndSymbolBar; }
    CFlatCombox& GetStateBox() { return m_wndStateBox; }
    CAnimateIcon& GetAnimateIcon() { return m_animateIcon; }
    // The animation timer's identifier; 0 while no timer runs.
    unsigned GetTimerID() const { return m_nTimerID; }

    // Writes the working copy back into the symbol library, the one place that does. With bAsk the user
    // is asked first (Yes, No, Cancel) and the view drops the symbol afterwards; a store that fails keeps
    // the working copy in the view (Cancelled when asked).
    SaveOutcome SaveCurrentSymbol(bool bAsk);
    // The symbol commands: New runs the property dialog for a new symbol, Close drops the edited symbol,
    // Open edits a working copy of the catalogue's chosen symbol, Properties edits and stores the chosen
    // symbol's name and size, Delete removes the chosen symbol unless it is being edited. Each one that
    // replaces or drops the edited symbol first offers to save it and stops when the user cancels.
    void OnSymbolNew();
    void OnSymbolClose();
    void OnSymbolOpen();
    void OnSymbolProperty();
    void OnSymbolDelete();
    // Export writes a picture of a symbol in the selected state through the save-file dialog (PNG at a
    // size asked for): the edited symbol (File menu) or the catalogue's chosen one. Copy as picture puts
    // the edited symbol on the clipboard as PNG and SVG.
    void OnSymbolExport();
    void OnCatalogueExport();
    void OnCopyPicture();
    // Open library reads the library of a chosen folder; New library writes an empty library into a chosen
    // folder that holds none and opens it. Both first offer to save the edited symbol as Close does; a
    // library that cannot be read or written leaves the one held before.
    void OnLibraryOpen();
    void OnLibraryNew();
    // Makes the library in folder the one edited and remembers it; false (the library held before stays)
    // when it cannot be loaded, after "Failed to load the symbol library.".
    bool OpenLibrary(const std::string& folder);

    // Drawing objects copied by the edit view; the frame owns them.
    std::vector<std::unique_ptr<CDrawObject>> clipboardObjects;
    std::vector<std::unique_ptr<CDrawObject>>& GetClipboardObjects() override { return clipboardObjects; }

protected:
    bool OnCreateClient(ui::CreateContext* pContext) override;
    int OnCreate() override;
    void OnDestroy() override;
    void OnClose() override;
    void OnTimer(unsigned nIDEvent) override;

private:
    bool CreateToolBar(CCJToolBar& bar, unsigned id, ui::DWORD side, const char* title, const char* failure);
    void CreateStateBox();
    bool CreateSymbolBar();
    void DockBars();
    bool LoadSymbolLibrary();
    bool LeaveEditedSymbol();
    bool ChooseLibraryFolder(const char* title, std::string& folder);
    void ShowLibrary();
    void ExportPicture(CSymbol& symbol);
    void MapCommands();
    void ToggleBar(ui::ControlBar& bar);
    void MapBarToggle(unsigned id, ui::ControlBar& bar);
    SaveOutcome StoreNewSymbol(CSymbol& working, const std::string& name, bool bAsk);
    SaveOutcome StoreLibrarySymbol(CSymbol& working, const std::string& name, bool bAsk);
    bool WriteBack(const CSymbol& working, CSymbol& stored);
    CSymbol* FindCatalogueSymbol();
    void ClearTracker();

    CIconwrightView* m_pView = nullptr;
    CAnimateIcon m_animateIcon;
    unsigned m_nTimerID = 0;
    CCJToolBar m_wndMainBar;
    CCJToolBar m_wndObjectBar;
    CCJToolBar m_wndAuxBar;
    CDrawParaBar m_wndParaBar;
    CSymbolBar m_wndSymbolBar;
    CFlatCombox m_wndStateBox;
};
