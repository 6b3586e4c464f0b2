/*
 * Shows the symbols of one type as a thumbnail list, with a drop-down box below it that picks the
 * type. Choosing a type leads through OnTypeChanged to FillCatalogue, which empties the list and
 * hands each symbol the manager finds to SymbolCatalogueUpdate, also the way in for a later change
 * to a single symbol. An entry has two neighbouring pictures in the image list, the image at an
 * even index and the mask at the odd index after it. Flipping an entry moves between the two, and
 * the label's last digits must change along with it.
 */
#include "iconwright_shell/CSymbolBar.h"

#include <QImage>

#include <ui/ClientDC.h>
#include <ui/Cursor.h>
#include <ui/DC.h>
#include <ui/Ids.h>
#include <ui/Menu.h>
#include <ui/SystemMetrics.h>
#include <ui/Trace.h>

#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/SymbolInfo.h"

using namespace iconwright;

namespace {

// Labels end in "01" while an entry shows its first rendering and in "02" after a flip.
constexpr std::size_t kStateDigits = 2;

// Keeps the space before the digits, so "arrow 02" gives "arrow " and FlipEntry can append new
// digits directly. A label shorter than two characters gives an empty string.
std::string withoutStateDigits(const std::string& label) {
    return label.substr(0, label.size() >= kStateDigits ? label.size() - kStateDigits : 0);
}

// Counterpart of withoutStateDigits: "arrow 02" gives "02". A label shorter than two characters
// comes back whole, because the start offset falls to 0 and never wraps below it.
std::string stateDigits(const std::string& label) {
    return label.substr(label.size() >= kStateDigits ? label.size() - kStateDigits : 0);
}

} // namespace

// Only fills in the font description and hooks up the two handlers. The child windows do not exist
// until OnCreate, which applies the font to the type box.
CSymbolBar::CSymbolBar() {
    m_typeFont.lfHeight = -11;
    m_typeFont.lfWeight = ui::FW_NORMAL;
    m_typeFont.lfCharSet = ui::ANSI_CHARSET;
    m_typeFont.lfPitchAndFamily = ui::VARIABLE_PITCH | ui::FF_ROMAN;
    m_typeFont.lfFaceName = "MS Serif";
    MapNotify(kTypeBoxId, ui::CBN_SELCHANGE, [this] { OnTypeChanged(); });
    MapMessage(WM_OUTLOOK_NOTIFY,
               [this](ui::WPARAM kind, ui::LPARAM position) { return OnOutlookNotify(kind, position); });
}

CSymbolBar::~CSymbolBar() = default;

int CSymbolBar::OnCreate() {
    if (CCJControlBar::OnCreate() == -1) {
        return -1;
    }
    if (!m_wndTypeBox.Create(ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | ui::WS_CHILD | ui::WS_VISIBLE,
                             ui::Rect(), this, kTypeBoxId)) {
        TRACE("failed to create Combox of type list\n");
        return -1;
    }
    m_wndTypeBox.SetFont(m_typeFont);
    // Failure here still lets the bar itself be created, with an unfilled type box. OnTypeChanged
    // and OnSize test IsWindow on the outlook bar for this case.
    if (!m_wndOutlook.Create(this, ui::Rect(), kOutlookId, ui::WS_CHILD | ui::WS_VISIBLE,
                             ui::WS_EX_STATICEDGE)) {
        TRACE("failed to create outlook bar.");
        return 0;
    }
    m_wndOutlook.SetOwner(this);
    m_wndOutlook.SetAnimationTickCount(kAnimationMs);
    // Entries are inserted into folder 0, so it has to exist before the first fill. This caption
    // is replaced by the type's name when OnTypeChanged runs below.
    m_wndOutlook.AddFolder("类型", 0);
    m_wndOutlook.SetSelFolder(0);
    // The list is created without a mask plane, so a symbol's mask is stored as an ordinary
    // picture of its own.
    m_imageList.Create(kThumbnailSize, kThumbnailSize, ui::ILC_COLOR16, 20, 1);
    m_wndOutlook.SetFolderImageList(0, &m_imageList, false);
    for (int i = 0; i < kSymbolTypeCount; ++i) {
        // The item data holds the index into gSymbolInfo. Rows are added in table order and the
        // box has no sort style, so row and index agree, which SelectTypeRow relies on.
        m_wndTypeBox.SetItemData(m_wndTypeBox.AddString(gSymbolInfo[i].szName), i);
    }
    m_wndTypeBox.SetCurSel(0);
    // Selecting a row from code sends no CBN_SELCHANGE, so the first fill has to be started by
    // hand.
    OnTypeChanged();
    return 0;
}

void CSymbolBar::OnTypeChanged() {
    const int row = m_wndTypeBox.GetCurSel();
    if (row == ui::CB_ERR || !m_wndOutlook.IsWindow()) {
        return; // no type chosen: the catalogue stays as it is
    }
    const long long entry = m_wndTypeBox.GetItemData(row);
    if (entry < 0 || entry >= kSymbolTypeCount) {
        return;
    }
    currentType = static_cast<short>(gSymbolInfo[entry].nType);
    m_wndOutlook.SetFolderText(0, gSymbolInfo[entry].szName);
    FillCatalogue(currentType);
    m_wndOutlook.Invalidate(false);
}

void CSymbolBar::FillCatalogue(short nType) {
    // Must be set before the symbols are added: SymbolCatalogueUpdate compares each one with
    // currentType and would start another refill on a mismatch.
    currentType = nType;
    m_symbolList.clear();
    // Both loops run from the back, so a removal does not shift the indices still to be visited.
    // Starting again from an empty image list also makes the new pairs begin at even indices.
    for (int i = m_imageList.GetImageCount() - 1; i >= 0; --i) {
        m_imageList.Remove(i);
    }
    for (int i = m_wndOutlook.GetItemCount() - 1; i >= 0; --i) {
        m_wndOutlook.RemoveItem(i);
    }
    CSymbolManager::Instance()->FindSymbolList(nType, m_symbolList);
    // One screen context serves the whole listing.
    ui::ClientDC screen(this);
    m_pScreenDC = &screen;
    for (CSymbol* symbol : m_symbolList) {
        if (symbol) {
            SymbolCatalogueUpdate(kCatalogueAdd, symbol);
        }
    }
    // The context is a local object, so the shared pointer has to be cleared before it goes out of
    // scope. Later calls to Render then open their own.
    m_pScreenDC = nullptr;
}

// Uses the context shared by FillCatalogue while a listing is under way, and otherwise opens one
// just for this symbol.
void CSymbolBar::Render(const CSymbol& symbol, QImage& image, QImage& mask) {
    if (m_pScreenDC) {
        symbol.GetBitmap(m_pScreenDC, image, mask, kThumbnailSize);
        return;
    }
    ui::ClientDC screen(this);
    symbol.GetBitmap(&screen, image, mask, kThumbnailSize);
}

// Returns 1 when the bar had to switch to another type and rebuild its list, and 0 otherwise,
// including for a null symbol.
int CSymbolBar::SymbolCatalogueUpdate(int nAction, CSymbol* pSymbol) {
    if (!pSymbol) {
        return 0;
    }
    // The refill takes its symbols from the manager, so nAction is not applied on top of it.
    // Adding the symbol here as well would list it twice.
    if (pSymbol->GetType() != currentType) {
        SelectTypeRow(pSymbol->GetType());
        OnTypeChanged();
        return 1;
    }
    switch (nAction) {
    case kCatalogueAdd:
        AddEntry(pSymbol);
        break;
    case kCatalogueRefresh:
        RefreshEntry(pSymbol);
        break;
    case kCatalogueRemove:
        // Only the entry goes; its two pictures stay in the image list. The image indices held by
        // the other entries therefore remain valid, but a position can no longer be turned into an
        // image index by doubling it.
        m_wndOutlook.RemoveItem(GetItemPosition(pSymbol->GetObjectID()));
        break;
    default:
        break;
    }
    m_wndOutlook.Invalidate(false);
    return 0;
}

// A type that is not in gSymbolInfo leaves row at -1, which clears the selection. OnTypeChanged
// then finds no row and returns early.
void CSymbolBar::SelectTypeRow(short nType) {
    int row = -1;
    for (int i = 0; i < kSymbolTypeCount && row == -1; ++i) {
        if (gSymbolInfo[i].nType == nType) {
            row = i;
        }
    }
    m_wndTypeBox.SetCurSel(row);
}

void CSymbolBar::AddEntry(CSymbol* pSymbol) {
    const int position = m_wndOutlook.GetItemCount();
    QImage image, mask;
    Render(*pSymbol, image, mask);
    // The pair goes to the end of the image list: 2n while every entry still has its own pair.
    const int first = m_imageList.Add(image);
    m_imageList.Add(mask);
    m_wndOutlook.InsertItem(0, position, pSymbol->GetName() + " 01", first, 0);
    // The object ID ties the entry to its symbol. GetItemPosition searches for it, and the
    // notification handlers use it to ask the manager for the symbol.
    m_wndOutlook.SetItemData(position, pSymbol->GetObjectID());
}

void CSymbolBar::RefreshEntry(CSymbol* pSymbol) {
    const int position = GetItemPosition(pSymbol->GetObjectID());
    if (position == -1) {
        return;
    }
    QImage image, mask;
    Render(*pSymbol, image, mask);
    // Clearing the lowest bit finds the start of the pair whichever half is showing: 6 and 7 both
    // give 6, so the image goes to 6 and the mask to 7.
    const int even = m_wndOutlook.GetItemImage(position) & ~1;
    m_imageList.Replace(even, image);
    m_imageList.Replace(even + 1, mask);
    const std::string label = m_wndOutlook.GetItemText(position);
    // The name may have changed, but the digits are carried over because the entry still shows the
    // same half of its pair.
    m_wndOutlook.SetItemText(position, pSymbol->GetName() + " " + stateDigits(label));
}

// Linear search by object ID; -1 means that the symbol has no entry in the current listing.
int CSymbolBar::GetItemPosition(unsigned nID) const {
    const COutlookWnd& outlook = m_wndOutlook;
    for (int i = 0; i < outlook.GetItemCount(); ++i) {
        if (outlook.GetItemData(i) == nID) {
            return i;
        }
    }
    return -1;
}

ui::LRESULT CSymbolBar::OnOutlookNotify(ui::WPARAM kind, ui::LPARAM position) {
    // Folder and selection are recorded for every kind of notification, before the switch, because
    // the cases below work from these fields.
    catalogueFolder = m_wndOutlook.GetSelFolder();
    catalogueSelection = static_cast<int>(position);
    switch (kind) {
    case kOutlookClick:
        (void)CSymbolManager::Instance()->FindSymbol(m_wndOutlook.GetItemData(catalogueSelection));
        break;
    case kOutlookRightClick:
        ShowContextMenu(catalogueSelection);
        break;
    case kOutlookDoubleClick:
        if (catalogueFolder == 0) {
            FlipEntry(catalogueSelection);
        }
        break;
    default:
        break;
    }
    return 0;
}

void CSymbolBar::ShowContextMenu(int position) {
    // No menu is offered for an entry whose symbol the manager can no longer find.
    if (!CSymbolManager::Instance()->FindSymbol(m_wndOutlook.GetItemData(position))) {
        return;
    }
    ui::Menu menu;
    menu.CreatePopupMenu();
    if (menuEnabled) {
        menu.AppendMenu(ui::MF_STRING, ID_SYMBOL_EDIT, "edit symbol");
        menu.AppendMenu(ui::MF_STRING, ID_SYMBOL_DELETE, "delete symbol");
        menu.AppendMenu(ui::MF_STRING, ID_SYMBOL_PROPERTY, "symbol property");
        menu.AppendMenu(ui::MF_STRING, ID_CATALOGUE_EXPORT, "Export...");
    }
    // With menuEnabled off the menu has no items and is not opened. Chosen commands go to the
    // bar's owner, not to the bar.
    if (menu.GetMenuItemCount() > 0) {
        const ui::Point at = ui::GetCursorPos();
        menu.TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_RIGHTBUTTON, at.x, at.y, GetOwner());
    }
    ReleaseCapture();
}

// Swaps the visible half of the pair: image 4 becomes 5 with label "02", and 5 goes back to 4 with
// "01". An entry with a negative image index has no pair and is left alone.
void CSymbolBar::FlipEntry(int position) {
    const int image = m_wndOutlook.GetItemImage(position);
    if (image < 0) {
        return;
    }
    const std::string base = withoutStateDigits(m_wndOutlook.GetItemText(position));
    const bool flipped = image % 2 == 1;
    m_wndOutlook.SetItemImage(position, flipped ? image - 1 : image + 1);
    m_wndOutlook.SetItemText(position, base + (flipped ? "01" : "02"));
    m_wndOutlook.Invalidate(true);
}

void CSymbolBar::OnSize(unsigned, int cx, int cy) {
    ui::Rect area(0, 0, cx, cy);
    if (IsFloating()) {
        // A floating bar lets its children reach 2 units past each edge: 100 by 200 becomes -2,
        // -2, 102, 202.
        area.InflateRect(2, 2);
    }
    if (m_wndOutlook.IsWindow()) {
        // The list gets everything above the type band; the clamp keeps its height from going
        // negative when the bar is shorter than the band.
        m_wndOutlook.MoveWindow(area.left, area.top, area.Width(),
                                std::max(0, area.Height() - kTypeBandHeight));
    }
    // A combo box's height includes its opened list, so the rectangle reaches kTypeDropHeight
    // below the top of the band.
    m_wndTypeBox.MoveWindow(ui::Rect(area.left, area.bottom - kTypeBandHeight, area.right,
                                     area.bottom - kTypeBandHeight + kTypeDropHeight));
}

void CSymbolBar::OnPaint(ui::DC& dc) {
    // The background has to be filled first, or it would cover what the base class paints.
    dc.FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_3DFACE));
    CCJControlBar::OnPaint(dc);
}
