#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCursor>
#include <QImage>

#include <ui/Color.h>
#include <ui/Message.h>
#include <ui/Wnd.h>

namespace ui {
class ImageList;
class MemoryDC;
} // namespace ui

// Sent by COutlookWnd to its owner: wParam the entry kind (kOutlookClick, kOutlookRightClick,
// kOutlookDoubleClick), lParam the item's position in the selected folder.
inline constexpr ui::UINT WM_OUTLOOK_NOTIFY = ui::WM_USER + 1;
inline constexpr int kOutlookClick = 1;
inline constexpr int kOutlookRightClick = 2;
inline constexpr int kOutlookDoubleClick = 3;

// An outlook-style list: folder buttons stacked at the top and bottom, the selected folder's items (an
// icon over a label) in between, scroll arrows when they do not fit. Items are clicked, right-clicked and
// double-clicked (each reported to the owner with WM_OUTLOOK_NOTIFY) and reordered by dragging. Paints
// into its retained surface, shown in one step when done, inside a thin sunken edge.
class COutlookWnd : public ui::Wnd {
public:
    // What a point hits (HitTest).
    enum HitKind { kHitNone = -1, kHitFolder = 0, kHitItem = 1, kHitUpArrow = 2, kHitDownArrow = 3 };

    // Geometry in pixels.
    static constexpr int kFolderHeight = 22;
    static constexpr int kSmallIconGap = 4; // icon to label
    static constexpr int kLargeIconGap = 3;
    static constexpr int kSmallItemGap = 10; // between items
    static constexpr int kLargeItemGap = 8;
    static constexpr int kItemOffset = 5;   // items start this far right of and below the inside corner
    static constexpr int kArrowInset = 5;   // scroll arrows from the right edge
    static constexpr int kArrowMargin = 10; // from the inside top and bottom
    // Timers: hot tracking and item animation.
    static constexpr unsigned kHotTimer = 1;
    static constexpr unsigned kHotTimerMs = 100;
    static constexpr unsigned kAnimationTimer = 3;
    // The animation counter runs 0 to kAnimationLast, then starts again at -1: a cycle of 12 ticks.
    static constexpr int kAnimationLast = 10;

    // An empty list of large icons in the system colours; Create makes the window.
    COutlookWnd();
    ~COutlookWnd() override;

    // Appends a folder named `name` carrying `value`; returns its position.
    int AddFolder(const std::string& name, unsigned value);
    // Selects folder `index` (ignored when out of range), scrolls to its first item and repaints.
    void SetSelFolder(int index);
    int GetSelFolder() const { return m_nSelFolder; }
    int GetFolderCount() const { return static_cast<int>(m_folders.size()); }
    // Renames folder `index`; ignored when out of range.
    void SetFolderText(int index, const std::string& name);
    // The folder's name; empty for a bad index.
    std::string GetFolderText(int index) const;
    // Sets the folder's large-icon (or small-icon) list, not owned; returns the previous one.
    ui::ImageList* SetFolderImageList(int folder, ui::ImageList* list, bool small);

    // Inserts an item into `folder` at `index` (outside 0 to count-1 appends); returns its position, -1
    // for a bad folder.
    int InsertItem(int folder, int index, const std::string& text, int image, unsigned value);
    // Removes item `index` of the selected folder, clears the selected item and repaints.
    void RemoveItem(int index);
    // Number of items of the selected folder.
    int GetItemCount() const;
    // Item fields of the selected folder; getters give 0, -1 or empty text for a bad index, setters
    // ignore it.
    unsigned GetItemData(int index) const;
    void SetItemData(int index, unsigned value);
    int GetItemImage(int index) const;
    void SetItemImage(int index, int image);
    std::string GetItemText(int index) const;
    void SetItemText(int index, const std::string& text);

    // A positive period (ms) runs the item animation on timer 3; 0 or less stops it.
    void SetAnimationTickCount(long period);
    bool IsAnimating() const { return m_bAnimation; }
    int GetAnimationCounter() const { return m_nAnimationCounter; }

    // What the client point hits: the kind, with the folder's or item's position in `index`.
    int HitTest(ui::Point point, int& index) const;
    // Layout, in client coordinates: the area inside the edge, folder button `index`, the area between
    // the folder buttons, item `index` of the selected folder (empty when scrolled away), its icon.
    ui::Rect GetListRect() const;
    ui::Rect GetFolderRect(int index) const;
    ui::Rect GetInsideRect() const;
    ui::Rect GetItemRect(int index) const;
    ui::Rect GetIconRect(int index) const;
    // The scroll arrows and whether they show now.
    ui::Rect GetUpArrowRect() const;
    ui::Rect GetDownArrowRect() const;
    bool IsUpArrowShown() const;
    bool IsDownArrowShown() const;

    // Scrolls so that item `index` of the selected folder is the first visible one (kept within the
    // folder's items) and repaints.
    void SetFirstItem(int index);
    // State: the first visible item (scroll position), the selected item (-1 none), the hot folder and
    // item (-1 none), the drop target while dragging (-1 none; the item count means after the last).
    int GetFirstItem() const { return m_nFirstItem; }
    int GetSelItem() const { return m_nSelItem; }
    int GetHotFolder() const { return m_nHotFolder; }
    int GetHotItem() const { return m_nHotItem; }
    int GetDropTarget() const { return m_nDropTarget; }

    // Re-reads the system colours (when they change).
    void ReadSysColors();

protected:
    int OnCreate() override;
    void OnPaint(ui::DC& dc) override;
    void OnLButtonDown(unsigned flags, ui::Point point) override;
    void OnLButtonUp(unsigned flags, ui::Point point) override;
    void OnLButtonDblClk(unsigned flags, ui::Point point) override;
    void OnRButtonDown(unsigned flags, ui::Point point) override;
    void OnMouseMove(unsigned flags, ui::Point point) override;
    bool OnSetCursor() override;
    void OnTimer(unsigned id) override;

private:
    struct Item {
        int image = 0;
        std::string text;
        unsigned value = 0;
        // The label drawn once at labelWidth on the background (labelWidth -1: not drawn since the text or
        // the colours changed), labelHeight high; `label` keeps only the part with text in it, which lies
        // at labelAt in the full label. Painting copies it.
        int labelWidth = -1;
        int labelHeight = 0;
        QImage label;
        ui::Point labelAt;
    };
    struct Folder {
        std::string name;
        unsigned value = 0;
        ui::ImageList* largeIcons = nullptr;
        ui::ImageList* smallIcons = nullptr;
        std::vector<std::unique_ptr<Item>> items;
        // The button drawn once in one look (buttonLook: 0 plain, 1 hot, 2 pressed; -1 not drawn since the
        // name, the width or the colours changed); painting copies it.
        int buttonLook = -1;
        QImage button;
    };

    Folder* selectedFolder() const;
    Item* item(int index) const;
    ui::Size iconSize() const;
    const QImage& labelImage(Item& entry, int width) const;
    int itemPitch(int index) const;
    int pitchOf(Item& entry, int labelWidth, int iconHeight) const;
    ui::Rect itemRectAt(int index, int top) const;
    int lastFullyVisibleItem() const;
    void trackHot(ui::Point point);
    void clearHot();
    void dragOver(ui::Point point);
    void releaseOn(ui::Point point);
    void moveItem(int from, int to);
    void notifyOwner(int kind, int index);
    void animate();
    void redraw();
    void drawFolder(ui::DC& dc, int index) const;
    void drawArrows(ui::DC& dc) const;
    void drawItems(ui::DC& dc) const;
    void drawIcon(ui::DC& dc, int index, ui::Point offset) const;
    void drawIconFrame(ui::DC& dc, int index, bool sunken) const;
    void drawInsertMark(ui::DC& dc) const;

    std::vector<std::unique_ptr<Folder>> m_folders;
    bool m_bAnimation = false;
    int m_nSelFolder = 0;
    int m_nSelItem = -1;
    int m_nFirstItem = 0;
    ui::COLORREF m_crBackground = 0;
    ui::COLORREF m_crText = 0;
    ui::COLORREF m_crHighlight = 0;
    ui::COLORREF m_crDarkShadow = 0;
    QCursor m_folderCursor;
    QCursor m_dropCursor;
    QCursor m_noDropCursor;
    int m_nHotFolder = -1;
    int m_nHotItem = -1;
    bool m_bButtonDown = false;
    int m_nPressedKind = kHitNone;
    int m_nPressedIndex = -1;
    int m_nDropTarget = -1;
    int m_nAnimationCounter = 0;
    mutable std::unique_ptr<ui::MemoryDC> m_measure; // measures labels in the painting font
    mutable QImage m_arrows[4];                      // up, up pushed, down, down pushed, drawn once
};
