#pragma once

#include <vector>

#include <pierline/CCJControlBar.h>
#include <ui/ComboBox.h>
#include <ui/ImageList.h>
#include <ui/LogFont.h>

#include "iconwright_shell/COutlookWnd.h"

class CSymbol;
class QImage;

namespace ui {
class DC;
}

// The docking bar "Symbol Manager" on the left of the main window: the library's symbols of one type as
// 64 x 64 thumbnails with labels in an outlook list, the type box below it. Clicking an entry selects it,
// right-clicking offers the symbol commands (sent to the frame), double-clicking flips its thumbnail.
class CSymbolBar : public CCJControlBar {
public:
    // What SymbolCatalogueUpdate does with a symbol's entry.
    enum CatalogueAction { kCatalogueAdd = 0, kCatalogueRefresh = 1, kCatalogueRemove = 2 };

    // Child ids, thumbnail size and the band of the type box.
    static constexpr unsigned kOutlookId = 200;
    static constexpr unsigned kTypeBoxId = 119;
    static constexpr int kThumbnailSize = 64;
    static constexpr int kTypeBandHeight = 22;
    static constexpr int kTypeDropHeight = 200;
    static constexpr long kAnimationMs = 200;

    // The bar with its type-box font; Create makes the window and its children.
    CSymbolBar();
    ~CSymbolBar() override;

    // Lists the symbols of the type box's selected row: the folder takes the type's name.
    void OnTypeChanged();
    // Lists every symbol of type nType, rendering each thumbnail once.
    void FillCatalogue(short nType);
    // Adds, refreshes or removes the entry of pSymbol (CatalogueAction). A symbol of another type
    // switches the type box to it and relists instead (1); nothing for a null symbol (0); else 0.
    int SymbolCatalogueUpdate(int nAction, CSymbol* pSymbol);
    // The position of the first entry whose value is nID; -1 when none.
    int GetItemPosition(unsigned nID) const;

    // The parts, for the frame and for tests.
    COutlookWnd& GetOutlook() { return m_wndOutlook; }
    ui::ComboBox& GetTypeBox() { return m_wndTypeBox; }
    const ui::ImageList& GetImageList() const { return m_imageList; }
    const ui::LogFont& GetTypeFont() const { return m_typeFont; }
    const std::vector<CSymbol*>& GetSymbolList() const { return m_symbolList; }

    // Non-zero when the catalogue's context menu carries the symbol commands; set by the main frame after
    // docking. Starts 0.
    short menuEnabled = 0;
    // The type code whose symbols are listed.
    short currentType = 0;
    // The entry last clicked, right-clicked or double-clicked; -1 before the first.
    int catalogueSelection = -1;
    // The folder of the last click; -1 before the first.
    int catalogueFolder = -1;

protected:
    int OnCreate() override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnPaint(ui::DC& dc) override;

private:
    ui::LRESULT OnOutlookNotify(ui::WPARAM kind, ui::LPARAM position);
    void ShowContextMenu(int position);
    void FlipEntry(int position);
    void AddEntry(CSymbol* pSymbol);
    void RefreshEntry(CSymbol* pSymbol);
    void SelectTypeRow(short nType);
    // Renders both thumbnails of symbol with the bar's screen context.
    void Render(const CSymbol& symbol, QImage& image, QImage& mask);

    ui::LogFont m_typeFont;
    ui::ImageList m_imageList;
    std::vector<CSymbol*> m_symbolList;
    COutlookWnd m_wndOutlook;
    ui::ComboBox m_wndTypeBox;
    ui::DC* m_pScreenDC = nullptr; // the screen context while a listing runs
};
