/*
 * Draws and runs a list of folder buttons in which the selected folder opens to show its items,
 * icons above wrapped labels. Item positions are not stored: painting and hit testing both work
 * them out from the selected folder, the first visible item and the label heights, so their
 * arithmetic must agree. A left press is recorded and takes effect on release, when it selects,
 * scrolls, changes folder or moves a dragged item. Clicks on items reach the owner window as
 * messages. Labels, buttons and arrows are kept as pictures and drawn again when something they
 * show changes.
 */
#include "iconwright_shell/COutlookWnd.h"

#include <algorithm>

#include <QPainter>

#include <ui/ClientDC.h>
#include <ui/Cursor.h>
#include <ui/DC.h>
#include <ui/ImageList.h>
#include <ui/MemoryDC.h>
#include <ui/Resources.h>
#include <ui/SystemMetrics.h>

#include "iconwright_resources/IconwrightIds.h"

using namespace iconwright;

namespace {
// The icon frame (raised when hot, sunken when pressed) lies this far outside the icon.
constexpr int kFrameInset = 2;

// The smallest rectangle holding every pixel of `image` that differs from its top-left one.
QRect inkBounds(const QImage& image) {
    // The image needs at least one pixel. labelImage passes one whose width and height are both 1
    // or more.
    const QRgb background = image.pixel(0, 0);
    // The bounds start inside out, so the first differing pixel sets them. If there is none, right
    // stays -1 and the result is an empty rectangle.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb values needs a 32-bit image, such as the Format_RGB32 one
        // labelImage makes.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

COutlookWnd::COutlookWnd() {
    ReadSysColors();
}

COutlookWnd::~COutlookWnd() = default;

void COutlookWnd::ReadSysColors() {
    m_crBackground = ui::GetSysColor(ui::COLOR_BTNSHADOW);
    m_crText = ui::GetSysColor(ui::COLOR_WINDOW);
    m_crHighlight = ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT);
    m_crDarkShadow = ui::GetSysColor(ui::COLOR_3DDKSHADOW);
    for (QImage& arrow : m_arrows)
        arrow = QImage(); // drawn again in the new colours
    for (const auto& folder : m_folders) {
        // -1 matches no look in drawFolder, and for the items below no width in labelImage, so
        // both pictures are made again in the new colours.
        folder->buttonLook = -1;
        for (const auto& entry : folder->items)
            entry->labelWidth = -1;
    }
}

int COutlookWnd::OnCreate() {
    m_folderCursor = ui::LoadCursor(IDC_FOLDERBUTTON);
    m_dropCursor = ui::LoadCursor(IDC_DRAGDROP);
    m_noDropCursor = ui::LoadCursor(IDC_DRAGNODROP);
    return 0;
}

// ---- folders and items ----

int COutlookWnd::AddFolder(const std::string& name, unsigned value) {
    auto folder = std::make_unique<Folder>();
    folder->name = name;
    folder->value = value;
    m_folders.push_back(std::move(folder));
    redraw();
    return GetFolderCount() - 1;
}

void COutlookWnd::SetSelFolder(int index) {
    if (index < 0 || index >= GetFolderCount())
        return;
    // Scroll position, selection and hot item are row numbers within the selected folder and mean
    // nothing in another one. Selecting the same folder again keeps them.
    if (index != m_nSelFolder) {
        m_nFirstItem = 0;
        m_nSelItem = -1;
        m_nHotItem = -1;
    }
    m_nSelFolder = index;
    redraw();
}

void COutlookWnd::SetFolderText(int index, const std::string& name) {
    if (index < 0 || index >= GetFolderCount())
        return;
    m_folders[index]->name = name;
    // drawFolder compares the look and size but not the name, so a new name needs the stored
    // button picture marked as out of date.
    m_folders[index]->buttonLook = -1;
    redraw();
}

std::string COutlookWnd::GetFolderText(int index) const {
    return index >= 0 && index < GetFolderCount() ? m_folders[index]->name : std::string();
}

ui::ImageList* COutlookWnd::SetFolderImageList(int folder, ui::ImageList* list, bool small) {
    if (folder < 0 || folder >= GetFolderCount())
        return nullptr;
    // A reference to the pointer, so that the old list can be returned and the new one put in its
    // place. The folder keeps a plain pointer, so the caller must keep the list alive while it is
    // set.
    ui::ImageList*& slot = small ? m_folders[folder]->smallIcons : m_folders[folder]->largeIcons;
    ui::ImageList* previous = slot;
    slot = list;
    return previous;
}

COutlookWnd::Folder* COutlookWnd::selectedFolder() const {
    return m_nSelFolder >= 0 && m_nSelFolder < GetFolderCount() ? m_folders[m_nSelFolder].get() : nullptr;
}

COutlookWnd::Item* COutlookWnd::item(int index) const {
    Folder* folder = selectedFolder();
    if (!folder || index < 0 || index >= static_cast<int>(folder->items.size()))
        return nullptr;
    return folder->items[index].get();
}

int COutlookWnd::InsertItem(int folder, int index, const std::string& text, int image, unsigned value) {
    if (folder < 0 || folder >= GetFolderCount())
        return -1;
    auto& items = m_folders[folder]->items;
    // An index outside the present items means append: with three items, both -1 and 9 become 3,
    // and 3 is returned.
    if (index < 0 || index >= static_cast<int>(items.size()))
        index = static_cast<int>(items.size());
    auto entry = std::make_unique<Item>();
    entry->image = image;
    entry->text = text;
    entry->value = value;
    items.insert(items.begin() + index, std::move(entry));
    return index;
}

void COutlookWnd::RemoveItem(int index) {
    Folder* folder = selectedFolder();
    // This test also covers the folder pointer, since item returns null when no folder is
    // selected.
    if (!item(index))
        return;
    folder->items.erase(folder->items.begin() + index);
    m_nSelItem = -1;
    m_nHotItem = -1;
    // A list shorter than the scroll position shows its last item rather than nothing.
    SetFirstItem(m_nFirstItem);
}

void COutlookWnd::SetFirstItem(int index) {
    // Keeps the first item within the list: with five items, 9 becomes 4 and -1 becomes 0. An
    // empty list gives an upper bound of -1, which the outer max turns into 0.
    m_nFirstItem = std::max(0, std::min(index, GetItemCount() - 1));
    redraw();
}

int COutlookWnd::GetItemCount() const {
    Folder* folder = selectedFolder();
    return folder ? static_cast<int>(folder->items.size()) : 0;
}

unsigned COutlookWnd::GetItemData(int index) const {
    const Item* it = item(index);
    return it ? it->value : 0;
}

void COutlookWnd::SetItemData(int index, unsigned value) {
    if (Item* it = item(index))
        it->value = value;
}

int COutlookWnd::GetItemImage(int index) const {
    const Item* it = item(index);
    return it ? it->image : -1;
}

void COutlookWnd::SetItemImage(int index, int image) {
    if (Item* it = item(index))
        it->image = image;
}

std::string COutlookWnd::GetItemText(int index) const {
    const Item* it = item(index);
    return it ? it->text : std::string();
}

void COutlookWnd::SetItemText(int index, const std::string& text) {
    if (Item* it = item(index)) {
        it->text = text;
        // The label picture is stored by width alone, so new text has to reset the width to have
        // it drawn again.
        it->labelWidth = -1;
    }
}

void COutlookWnd::SetAnimationTickCount(long period) {
    if (period > 0) {
        // A period of zero or less stops the animation. m_bAnimation is true only if the timer
        // really started.
        m_bAnimation = SetTimer(kAnimationTimer, static_cast<unsigned>(period)) != 0;
    } else {
        KillTimer(kAnimationTimer);
        m_bAnimation = false;
    }
}

// ---- geometry ----

ui::Rect COutlookWnd::GetListRect() const {
    ui::Rect r = GetClientRect();
    r.DeflateRect(1, 1); // the static edge
    return r;
}

ui::Rect COutlookWnd::GetFolderRect(int index) const {
    if (index < 0 || index >= GetFolderCount())
        return {};
    const ui::Rect list = GetListRect();
    // Folders up to and including the selected one stack down from the top, and the rest stack up
    // from the bottom. With four folders and number 1 selected, folder 1 starts one button height
    // below the top, folder 2 two heights above the bottom and folder 3 one height above it.
    const int top = index <= m_nSelFolder ? list.top + index * kFolderHeight
                                          : list.bottom - (GetFolderCount() - index) * kFolderHeight;
    return ui::Rect(list.left, top, list.right, top + kFolderHeight);
}

ui::Rect COutlookWnd::GetInsideRect() const {
    ui::Rect r = GetListRect();
    const int count = GetFolderCount();
    if (count == 0)
        return r;
    // Removes the space of the folder buttons as GetFolderRect places them: with four folders and
    // number 1 selected, two heights at the top and two at the bottom.
    r.top += (m_nSelFolder + 1) * kFolderHeight;
    r.bottom -= (count - m_nSelFolder - 1) * kFolderHeight;
    return r;
}

ui::Size COutlookWnd::iconSize() const {
    const Folder* folder = selectedFolder();
    return folder && folder->largeIcons ? folder->largeIcons->GetIconSize() : ui::Size();
}

const QImage& COutlookWnd::labelImage(Item& entry, int width) const {
    width = std::max(1, width);
    // The picture and height are kept for one width, and asking again with that width costs
    // nothing. Callers should therefore agree on the width, or the label would be drawn anew at
    // each change.
    if (entry.labelWidth == width)
        return entry.label;
    // A one-pixel surface is enough, as this DC measures text and never shows it. It is made on
    // first use and then kept.
    if (!m_measure)
        m_measure = std::make_unique<ui::MemoryDC>(ui::Size(1, 1));
    const unsigned format = ui::DT_CENTER | ui::DT_WORDBREAK | ui::DT_NOPREFIX;
    ui::Rect r(0, 0, width, 0);
    // With DT_CALCRECT the call draws nothing and returns the height of the wrapped text.
    const int height = m_measure->DrawText(entry.text, r, ui::DT_CALCRECT | format);
    entry.labelWidth = width;
    entry.labelHeight = std::max(0, height);
    // Cleared before the early return below, so that text without height doesn't leave an old
    // picture behind.
    entry.label = QImage();
    entry.labelAt = ui::Point();
    if (height <= 0)
        return entry.label;
    QImage full(width, height, QImage::Format_RGB32);
    // One plain colour over the whole image lets inkBounds tell text from background by comparing
    // with the corner pixel.
    full.fill(
        QColor(ui::GetRValue(m_crBackground), ui::GetGValue(m_crBackground), ui::GetBValue(m_crBackground)));
    {
        // The inner block ends this DC before the image is read by inkBounds and copied.
        ui::DC dc(&full);
        dc.SetBkMode(ui::TRANSPARENT);
        dc.SetTextColor(m_crText);
        ui::Rect area(0, 0, width, height);
        dc.DrawText(entry.text, area, format);
    }
    // The painting fills the background anyway: only the part with text in it is kept and copied.
    const QRect ink = inkBounds(full);
    if (!ink.isEmpty()) {
        entry.label = full.copy(ink);
        // Remembers where the cut-out part belongs: ink starting at 20, 2 in the full label is
        // stored as that offset, and drawItems adds it back. Text without visible pixels keeps a
        // null picture but still has its height.
        entry.labelAt = ui::Point(ink.left(), ink.top());
    }
    return entry.label;
}

// From one item's top to the next one's: the icon, the gap, the label, the item's own margin and the gap
// between items.
int COutlookWnd::itemPitch(int index) const {
    Item* entry = item(index);
    // The label width must equal the one drawItems uses, which is the inside width less
    // kItemOffset. A different value here would make labelImage redraw the label and might change
    // its height.
    return entry ? pitchOf(*entry, GetInsideRect().Width() - kItemOffset, iconSize().cy)
                 : iconSize().cy + kLargeIconGap + kLargeItemGap + kLargeItemGap;
}

int COutlookWnd::pitchOf(Item& entry, int labelWidth, int iconHeight) const {
    // Called for its effect on the entry: labelHeight is valid for this width only after
    // labelImage has run.
    labelImage(entry, labelWidth);
    return iconHeight + kLargeIconGap + entry.labelHeight + kLargeItemGap + kLargeItemGap;
}

ui::Rect COutlookWnd::GetItemRect(int index) const {
    if (!item(index) || index < m_nFirstItem)
        return {};
    const ui::Rect inside = GetInsideRect();
    // Starts at the first visible item and adds up the pitches before the wanted one: with item 3
    // first, item 5 lies below the pitches of items 3 and 4. Items scrolled off the top have been
    // given an empty rectangle above.
    int top = inside.top;
    for (int i = m_nFirstItem; i < index; ++i)
        top += itemPitch(i);
    return itemRectAt(index, top);
}

ui::Rect COutlookWnd::itemRectAt(int index, int top) const {
    const ui::Rect inside = GetInsideRect();
    // The pitch includes the gap to the next item, which is taken off here so that a point in the
    // gap belongs to no item.
    const int height = itemPitch(index) - kLargeItemGap;
    return ui::Rect(inside.left + kItemOffset, top + kItemOffset, inside.right, top + kItemOffset + height);
}

ui::Rect COutlookWnd::GetIconRect(int index) const {
    const ui::Rect r = GetItemRect(index);
    if (r.IsRectEmpty())
        return {};
    const ui::Size icon = iconSize();
    // Centres the icon: an item 100 wide with an icon 32 wide leaves 34 on the left.
    const int left = r.left + (r.Width() - icon.cx) / 2;
    return ui::Rect(left, r.top, left + icon.cx, r.top + icon.cy);
}

ui::Rect COutlookWnd::GetUpArrowRect() const {
    const int side = ui::GetSystemMetrics(ui::SM_CXVSCROLL);
    const ui::Rect inside = GetInsideRect();
    const int top = inside.top + kArrowMargin;
    return ui::Rect(inside.right - kArrowInset - side, top, inside.right - kArrowInset, top + side);
}

ui::Rect COutlookWnd::GetDownArrowRect() const {
    const int side = ui::GetSystemMetrics(ui::SM_CXVSCROLL);
    const ui::Rect inside = GetInsideRect();
    const int bottom = inside.bottom - kArrowMargin;
    return ui::Rect(inside.right - kArrowInset - side, bottom - side, inside.right - kArrowInset, bottom);
}

bool COutlookWnd::IsUpArrowShown() const {
    return m_nFirstItem >= 1;
}

int COutlookWnd::lastFullyVisibleItem() const {
    const ui::Rect inside = GetInsideRect();
    const int width = inside.Width() - kItemOffset, iconHeight = iconSize().cy;
    // Stays at one before the first item when not even that one fits. If items 2 to 4 fit and item
    // 5 doesn't, the result is 4.
    int last = m_nFirstItem - 1;
    int top = inside.top;
    for (int i = m_nFirstItem; i < GetItemCount(); ++i) {
        top += pitchOf(*item(i), width, iconHeight);
        // The sum is the bottom that itemRectAt would give this item, found without walking the
        // list again for each one.
        if (top - kLargeItemGap + kItemOffset > inside.bottom)
            break;
        last = i;
    }
    return last;
}

bool COutlookWnd::IsDownArrowShown() const {
    // With eight items of which number 4 is the last to fit, 4 is less than 7 and the arrow shows.
    return GetItemCount() > 0 && lastFullyVisibleItem() < GetItemCount() - 1;
}

int COutlookWnd::HitTest(ui::Point point, int& index) const {
    index = -1;
    // The arrows are painted over the items, so they are tested first and win where they overlap.
    // For an arrow the index stays -1.
    if (IsUpArrowShown() && GetUpArrowRect().PtInRect(point))
        return kHitUpArrow;
    if (IsDownArrowShown() && GetDownArrowRect().PtInRect(point))
        return kHitDownArrow;
    for (int i = 0; i < GetFolderCount(); ++i) {
        if (GetFolderRect(i).PtInRect(point)) {
            index = i;
            return kHitFolder;
        }
    }
    const ui::Rect inside = GetInsideRect();
    if (!inside.PtInRect(point))
        return kHitNone;
    int top = inside.top;
    for (int i = m_nFirstItem; i < GetItemCount() && top < inside.bottom; ++i) {
        const ui::Rect r = itemRectAt(i, top);
        // Items run downwards, so once one starts below the point no later one can contain it.
        if (r.top > point.y)
            break;
        if (r.PtInRect(point)) {
            index = i;
            return kHitItem;
        }
        top += itemPitch(i);
    }
    return kHitNone;
}

// ---- mouse ----

void COutlookWnd::OnMouseMove(unsigned, ui::Point point) {
    // While the button is held the hot item and folder are left alone, and a drag follows only
    // from a press on an item.
    if (m_bButtonDown) {
        if (m_nPressedKind == kHitItem)
            dragOver(point);
        return;
    }
    trackHot(point);
    if (m_nHotFolder != -1)
        SetCursor(m_folderCursor);
    else if (GetWidget())
        GetWidget()->unsetCursor();
}

void COutlookWnd::trackHot(ui::Point point) {
    int index = -1;
    const int kind = HitTest(point, index);
    const int hotFolder = kind == kHitFolder ? index : -1;
    const int hotItem = kind == kHitItem ? index : -1;
    // Most moves stay on the same target, and returning here saves a repaint for each of them.
    if (hotFolder == m_nHotFolder && hotItem == m_nHotItem)
        return;
    m_nHotFolder = hotFolder;
    m_nHotItem = hotItem;
    // The pointer can leave the window without a further move arriving, so OnTimer checks its
    // position until it has gone.
    if (hotFolder != -1 || hotItem != -1)
        SetTimer(kHotTimer, kHotTimerMs);
    redraw();
}

void COutlookWnd::clearHot() {
    if (m_nHotFolder == -1 && m_nHotItem == -1)
        return;
    m_nHotFolder = -1;
    m_nHotItem = -1;
    redraw();
}

// The cursor follows the point of each move: the folder cursor over folder buttons, the drop cursors while
// dragging, the default elsewhere (OnMouseMove).
bool COutlookWnd::OnSetCursor() {
    return true;
}

void COutlookWnd::OnLButtonDown(unsigned, ui::Point point) {
    // Records what was pressed without acting on it. releaseOn later compares this with what lies
    // under the point of release.
    m_nPressedKind = HitTest(point, m_nPressedIndex);
    m_bButtonDown = true;
    m_nHotFolder = -1;
    m_nHotItem = -1;
    redraw();
    // With the capture the release arrives here even when the pointer has left the window, and the
    // pressed state can be cleared.
    SetCapture();
}

void COutlookWnd::dragOver(ui::Point point) {
    int index = -1;
    const int kind = HitTest(point, index);
    int target = -1;
    // Another item means insert before it. The pressed item itself leaves the target at -1, which
    // means no move.
    if (kind == kHitItem && index != m_nPressedIndex) {
        target = index;
    } else if (kind == kHitNone && GetInsideRect().PtInRect(point) && GetItemCount() > 0) {
        // Empty space below the last item means append, given as the item count, so 5 for five
        // items. The gaps between items lie above this bottom edge and give no target.
        const ui::Rect last = GetItemRect(GetItemCount() - 1);
        if (!last.IsRectEmpty() && point.y >= last.bottom)
            target = GetItemCount();
    }
    SetCursor(target == -1 ? m_noDropCursor : m_dropCursor);
    if (target != m_nDropTarget) {
        m_nDropTarget = target;
        redraw();
    }
}

void COutlookWnd::OnLButtonUp(unsigned, ui::Point point) {
    if (!m_bButtonDown)
        return; // the release after a double click
    // Brings the drop target up to date with the point of release before releaseOn reads it. The
    // pressed state is reset only afterwards, as releaseOn depends on that too.
    if (m_nPressedKind == kHitItem)
        dragOver(point);
    releaseOn(point);
    m_bButtonDown = false;
    m_nPressedKind = kHitNone;
    m_nDropTarget = -1;
    ReleaseCapture();
    if (GetWidget())
        GetWidget()->unsetCursor();
    redraw();
}

void COutlookWnd::releaseOn(ui::Point point) {
    int index = -1;
    const int kind = HitTest(point, index);
    // A click counts when press and release hit the same thing. For the arrows the index is -1
    // both times, so the kind decides.
    const bool same = kind == m_nPressedKind && index == m_nPressedIndex;
    switch (m_nPressedKind) {
    case kHitItem:
        if (same) {
            // The selection is set before the owner is told, so a handler that asks for it gets
            // the clicked item.
            m_nSelItem = index;
            m_nDropTarget = -1;
            redraw();
            notifyOwner(kOutlookClick, index);
        } else if (m_nDropTarget != -1) {
            moveItem(m_nPressedIndex, m_nDropTarget);
        }
        break;
    case kHitUpArrow:
        if (same)
            SetFirstItem(m_nFirstItem - 1);
        break;
    case kHitDownArrow:
        if (same)
            SetFirstItem(m_nFirstItem + 1);
        break;
    case kHitFolder:
        if (same)
            SetSelFolder(index);
        break;
    default:
        break;
    }
}

void COutlookWnd::moveItem(int from, int to) {
    Folder* folder = selectedFolder();
    if (!item(from))
        return;
    // Remembers the selected item by its address, which stays the same while the owning pointers
    // move within the vector. With no selection this is null and matches no entry in the loop
    // below.
    const Item* selected = item(m_nSelItem);
    std::unique_ptr<Item> moved = std::move(folder->items[from]);
    folder->items.erase(folder->items.begin() + from);
    // Taking the item out shifts the later ones down by one. Moving A before D in A B C D gives
    // target 3, which becomes 2 in B C D and yields B C A D; target 4 becomes 3 and puts A at the
    // end.
    if (to > from)
        --to;
    to = std::clamp(to, 0, static_cast<int>(folder->items.size()));
    folder->items.insert(folder->items.begin() + to, std::move(moved));
    // The selection stays with its item.
    m_nSelItem = -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (folder->items[i].get() == selected)
            m_nSelItem = i;
    }
}

void COutlookWnd::OnLButtonDblClk(unsigned, ui::Point point) {
    int index = -1;
    if (HitTest(point, index) == kHitItem)
        notifyOwner(kOutlookDoubleClick, index);
}

void COutlookWnd::OnRButtonDown(unsigned, ui::Point point) {
    int index = -1;
    // The index goes out with the message while m_nSelItem stays as it is, so the owner must use
    // the index it receives to know which item was hit.
    if (HitTest(point, index) == kHitItem)
        notifyOwner(kOutlookRightClick, index);
}

void COutlookWnd::notifyOwner(int kind, int index) {
    // The kind travels in WPARAM and the item index in LPARAM, and the owner's handler must read
    // them that way round. Without an owner nothing is sent.
    if (ui::Wnd* owner = GetOwner())
        ui::SendMessage(owner, WM_OUTLOOK_NOTIFY, static_cast<ui::WPARAM>(kind),
                        static_cast<ui::LPARAM>(index));
}

// ---- timers ----

void COutlookWnd::OnTimer(unsigned id) {
    if (id == kHotTimer) {
        // Once the pointer is outside the window the highlight goes and the timer stops. The next
        // change of hot target starts it again.
        if (!GetClientRect().PtInRect(ScreenToClient(ui::GetCursorPos()))) {
            clearHot();
            KillTimer(kHotTimer);
        }
    } else if (id == kAnimationTimer) {
        animate();
    }
}

void COutlookWnd::animate() {
    if (!item(m_nSelItem))
        return;
    // Counts from -1 up to kAnimationLast and starts over. Values 0 to 3 draw the icon down left,
    // in place, down right and in place again, and the rest are a pause with the icon at its
    // normal position.
    m_nAnimationCounter = m_nAnimationCounter >= kAnimationLast ? -1 : m_nAnimationCounter + 1;
    static constexpr ui::Point kOffsets[] = {{-1, 1}, {0, 0}, {1, 1}, {0, 0}};
    if (m_nAnimationCounter < 0 || m_nAnimationCounter > 3)
        return;
    ui::Rect area = GetIconRect(m_nSelItem);
    if (area.IsRectEmpty())
        return;
    // The offsets reach one pixel out from the icon, so clearing one pixel more on each side
    // removes the previous drawing completely.
    area.InflateRect(1, 1);
    ui::ClientDC dc(this);
    // This draws outside OnPaint, where no folder button is painted afterwards to cover an icon
    // that is partly out of view.
    dc.IntersectClipRect(GetInsideRect());
    dc.FillSolidRect(area, m_crBackground);
    drawIcon(dc, m_nSelItem, kOffsets[m_nAnimationCounter]);
}

// ---- painting ----

void COutlookWnd::redraw() {
    // Folders may be added before the window is created, when there is no widget to repaint.
    if (GetWidget())
        Invalidate(false);
}

// The retained surface is the off-screen picture: the window system shows it in one step once the paint is
// done, so the list never flickers.
void COutlookWnd::OnPaint(ui::DC& dc) {
    // The whole client area in one fill, a single run of memory; the folder buttons and the edge then
    // cover all of it that lies outside the inside area.
    dc.FillSolidRect(GetClientRect(), m_crBackground);
    // Items first: the folder buttons below them cover a partly shown last item, so no clipping is needed
    // (a clipped copy takes Qt's slow path).
    drawItems(dc);
    for (int i = 0; i < GetFolderCount(); ++i)
        drawFolder(dc, i);
    drawArrows(dc);
    drawInsertMark(dc);
    ui::Rect edge = GetClientRect();
    dc.DrawEdge(edge, ui::BDR_SUNKENOUTER, ui::BF_RECT);
}

void COutlookWnd::drawFolder(ui::DC& dc, int index) const {
    const ui::Rect r = GetFolderRect(index);
    Folder& folder = *m_folders[index];
    const bool pressed = m_bButtonDown && m_nPressedKind == kHitFolder && m_nPressedIndex == index;
    // Pressed goes before hot, and 0 is the normal look. The number is compared with the one the
    // stored picture was drawn for.
    const int look = pressed ? 2 : index == m_nHotFolder ? 1 : 0;
    // The button is drawn again only when its look or size has changed. Otherwise the stored
    // picture is copied as it is.
    if (folder.buttonLook != look || folder.button.size() != QSize(r.Width(), r.Height())) {
        folder.buttonLook = look;
        folder.button = QImage(std::max(1, r.Width()), kFolderHeight, QImage::Format_RGB32);
        ui::DC button(&folder.button);
        const ui::Rect face(0, 0, r.Width(), kFolderHeight);
        button.DrawFrameControl(face, ui::DFC_BUTTON, ui::DFCS_BUTTONPUSH | (pressed ? ui::DFCS_PUSHED : 0));
        ui::Rect text = face;
        // The caption moves one pixel with the pushed-in face.
        if (pressed)
            text.OffsetRect(1, 1);
        button.SetBkMode(ui::TRANSPARENT);
        button.SetTextColor(ui::GetSysColor(look == 1 ? ui::COLOR_HIGHLIGHT : ui::COLOR_BTNTEXT));
        button.DrawText(folder.name, text,
                        ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
    }
    dc.DrawImage(r.left, r.top, folder.button);
}

void COutlookWnd::drawArrows(ui::DC& dc) const {
    const auto draw = [this, &dc](const ui::Rect& r, int kind, unsigned direction) {
        const bool pushed = m_bButtonDown && m_nPressedKind == kind;
        // The four pictures are up, up pushed, down and down pushed, at 0 to 3: a pushed down
        // arrow is 2 plus 1. An emptied picture no longer matches the size below and is drawn
        // again.
        QImage& arrow = m_arrows[(direction == ui::DFCS_SCROLLDOWN ? 2 : 0) + (pushed ? 1 : 0)];
        if (arrow.size() != QSize(r.Width(), r.Height())) {
            arrow = QImage(std::max(1, r.Width()), std::max(1, r.Height()), QImage::Format_RGB32);
            ui::DC picture(&arrow);
            picture.DrawFrameControl(ui::Rect(0, 0, r.Width(), r.Height()), ui::DFC_SCROLL,
                                     direction | (pushed ? ui::DFCS_PUSHED : 0));
        }
        dc.DrawImage(r.left, r.top, arrow);
    };
    if (IsUpArrowShown())
        draw(GetUpArrowRect(), kHitUpArrow, ui::DFCS_SCROLLUP);
    if (IsDownArrowShown())
        draw(GetDownArrowRect(), kHitDownArrow, ui::DFCS_SCROLLDOWN);
}

void COutlookWnd::drawItems(ui::DC& dc) const {
    const Folder* folder = selectedFolder();
    if (!folder)
        return;
    const ui::Rect inside = GetInsideRect();
    const ui::Size icon = iconSize();
    const int left = inside.left + kItemOffset, width = inside.right - left;
    QPainter& painter = dc.GetPainter();
    // The painter belongs to the DC and is used again after the items, so its mode is saved here
    // and put back at the end.
    const auto mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    int top = inside.top;
    for (int i = m_nFirstItem; i < GetItemCount() && top < inside.bottom; ++i) {
        Item& entry = *folder->items[i];
        // Comes before the label is drawn, because pitchOf is what brings the entry's picture and
        // offset up to date for this width.
        const int pitch = pitchOf(entry, width, icon.cy);
        const int y = top + kItemOffset;
        if (width > 0 && folder->largeIcons)
            folder->largeIcons->Draw(dc, entry.image, ui::Point(left + (width - icon.cx) / 2, y));
        if (!entry.label.isNull())
            painter.drawImage(left + entry.labelAt.x, y + icon.cy + kLargeIconGap + entry.labelAt.y,
                              entry.label);
        // A hot item gets a raised frame and a pressed one a sunken frame. OnLButtonDown clears
        // the hot item, so the pressed item differs from m_nHotItem and is drawn sunken.
        if (i == m_nHotItem || (m_bButtonDown && m_nPressedKind == kHitItem && m_nPressedIndex == i))
            drawIconFrame(dc, i, i != m_nHotItem);
        top += pitch;
    }
    painter.setCompositionMode(mode);
}

void COutlookWnd::drawIcon(ui::DC& dc, int index, ui::Point offset) const {
    const Folder* folder = selectedFolder();
    ui::Rect r = GetIconRect(index);
    if (!folder || !folder->largeIcons || r.IsRectEmpty())
        return;
    folder->largeIcons->Draw(dc, GetItemImage(index), ui::Point(r.left + offset.x, r.top + offset.y));
}

void COutlookWnd::drawIconFrame(ui::DC& dc, int index, bool sunken) const {
    ui::Rect r = GetIconRect(index);
    r.InflateRect(kFrameInset, kFrameInset);
    // Light above and dark below looks raised, and swapping the two colours makes the same frame
    // look sunken.
    dc.Draw3dRect(r, sunken ? m_crDarkShadow : m_crHighlight, sunken ? m_crHighlight : m_crDarkShadow);
}

void COutlookWnd::drawInsertMark(ui::DC& dc) const {
    if (m_nDropTarget < 0 || GetItemCount() == 0)
        return;
    // A target equal to the item count means the end of the list, and the mark then goes below the
    // last item instead of above the target.
    const bool after = m_nDropTarget >= GetItemCount();
    const ui::Rect r = GetItemRect(after ? GetItemCount() - 1 : m_nDropTarget);
    if (r.IsRectEmpty())
        return;
    // Below the last item the line lies half a gap under its rectangle. Otherwise it lies one
    // pixel under the top of the target's slot, which is kItemOffset above the item's rectangle.
    const int y = after ? r.bottom + kLargeItemGap / 2 : r.top - kItemOffset + 1;
    const ui::Rect inside = GetInsideRect();
    const int left = inside.left + kItemOffset, right = inside.right - kItemOffset;
    dc.FillSolidRect(ui::Rect(left, y - 1, right, y + 1), m_crDarkShadow);
    // Builds a wedge at both ends of the line from three bars. From the inner one outwards in d
    // they are 3, 2 and 1 pixels wide and 4, 6 and 8 high, so the ends are tallest at the outside
    // and taper inwards.
    for (int d = 1; d <= 3; ++d) {
        dc.FillSolidRect(ui::Rect(left, y - 1 - d, left + 1 + (3 - d), y + 1 + d), m_crDarkShadow);
        dc.FillSolidRect(ui::Rect(right - 1 - (3 - d), y - 1 - d, right, y + 1 + d), m_crDarkShadow);
    }
}
