/*
 * Shows the symbol on a zoomable canvas and passes mouse and key input to the edit control. On a
 * mouse move it first finds the object under the mouse, then lets the control act on it, then
 * updates the cursor. A press opens a history step before the control changes anything;
 * EndMouseEdit closes it on release, or at once if a press in select mode started no drag. The
 * view owns the symbol, while the control works on a plain pointer to it, so both are switched
 * together in SetSymbol.
 */
#include "iconwright_canvas/CIconwrightView.h"

#include <cmath>

#include <QPainter>
#include <QTransform>

#include <ui/DC.h>
#include <ui/Font.h>
#include <ui/FrameWnd.h>
#include <ui/Menu.h>
#include <ui/Styles.h>
#include <ui/VirtualKeys.h>

#include "iconwright_canvas/EditFrame.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/CTrackerEx.h"
#include "sketchery/DrawGluePoint.h"

using namespace iconwright;

namespace {

// Type codes of text and image objects.
constexpr short kTextType = 10;
constexpr short kImageType = 11;
// How far Shift+arrow moves the selection.
constexpr int kShiftArrowStep = 10;
constexpr const char* kTextHint = "Text: drag a box";
constexpr const char* kImageHint = "Image: drag a box";

// Strips spaces at both ends: "  ab " has its first letter at 2 and its last at 3, so 2 characters
// are kept from 2. Text of spaces alone is caught first, as it has no such positions.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

ui::LogFont CaptionFont() {
    ui::LogFont font;
    // As in a Windows LOGFONT, a negative height asks for characters 16 units high, not for a line
    // cell of that height.
    font.lfHeight = -16;
    font.lfWeight = ui::FW_BOLD;
    font.lfCharSet = ui::GB2312_CHARSET;
    font.lfPitchAndFamily = ui::FIXED_PITCH | ui::FF_MODERN;
    font.lfFaceName = "楷体_GB2312";
    return font;
}

} // namespace

CIconwrightView::CIconwrightView() {
    m_editCtrl.SetOwner(this);
    MapEditCommands();
    MapHistoryCommands();
    MapZoomCommands();
    MapToolCommands();
    MapLayoutCommands();
    MapViewCommands();
    MapDrawParameterNotices();
}

CIconwrightView::~CIconwrightView() {
    // The name box and the control's symbol pointer are let go while the view and its members
    // still exist.
    m_editName.DestroyWindow();
    m_editCtrl.SetSymbol(nullptr);
}

EditFrame* CIconwrightView::Frame() const {
    return dynamic_cast<EditFrame*>(GetParentFrame());
}

// Takes ownership of the symbol and releases the previous one. The history, the selection, the
// hint and an open mouse edit refer to the old symbol, so all are reset. Null is allowed and
// leaves an empty canvas of default size without a name box.
void CIconwrightView::SetSymbol(CSymbol* pSymbol) {
    m_history.Reset(pSymbol);
    m_bMouseEdit = false;
    m_strHint.clear();
    m_pSymbol.reset(pSymbol);
    m_editCtrl.SetSymbol(pSymbol);
    m_editCtrl.SetStdObject(nullptr);
    m_editCtrl.GetSelectObjectList().clear();
    m_editCtrl.SetSubType(0);
    m_editName.DestroyWindow();
    LayoutCanvas();
    if (!m_pSymbol) {
        return;
    }
    if (EditFrame* frame = Frame()) {
        m_pSymbol->SetActiveState(frame->GetSelectedStateBit());
    }
    CreateNameBox(m_pSymbol->GetName());
}

ui::Rect CIconwrightView::NameBoxPlace() const {
    // Below the canvas at any zoom, at its own size.
    const ui::Size canvas = GetCanvasSize();
    const ui::Point origin = GetLogicalOrigin();
    const double scale = GetLogicalScale();
    // Only the position is scaled, not the size. With the origin at 0, a canvas 320 wide and 320
    // high and a scale of 2, left is (320 - 115) * 2 = 410 and top is (320 + 5) * 2 = 650.
    const int left = origin.x + static_cast<int>(std::lround((canvas.cx - 115) * scale));
    const int top = origin.y + static_cast<int>(std::lround((canvas.cy + 5) * scale));
    return ui::Rect(left, top, left + 110, top + 15);
}

void CIconwrightView::CreateNameBox(const std::string& text) {
    if (!m_editName.Create(ui::ES_AUTOHSCROLL | ui::WS_CHILD, NameBoxPlace(), this, IDC_SYMBOL_NAME)) {
        return;
    }
    // Filled while still hidden, so that filling it does not count as an edit of the name.
    m_editName.SetWindowText(text);
    m_editName.ShowWindow(ui::SW_SHOW);
}

// Compares the box with the stored name, so typing a change and taking it back counts as unedited.
// False without a symbol or a box.
bool CIconwrightView::IsNameEdited() const {
    return m_pSymbol && m_editName.IsWindow() && m_editName.GetWindowText() != m_pSymbol->GetName();
}

void CIconwrightView::OnInitialUpdate() {
    ui::View::OnInitialUpdate();
    m_editCtrl.SetOwner(this);
    if (EditFrame* frame = Frame()) {
        frame->ApplyDrawParameters();
    }
    m_editCtrl.SetMapPath(CSymbolManager::Instance()->GetFilePath());
}

ui::Size CIconwrightView::GetCanvasSize() const {
    if (!m_pSymbol) {
        return ui::Size(kDefaultExtent, kDefaultExtent);
    }
    return ui::Size(m_pSymbol->GetOriginWidth(), m_pSymbol->GetOriginHeight());
}

void CIconwrightView::RepaintRefreshArea(bool bErase) {
    InvalidateRect(ui::Rect(0, 0, kRefreshExtent, kRefreshExtent), bErase);
}

// Paints from back to front: surroundings, canvas, grid, symbol, caption strip, glue points and
// selection frames last, so that the frames are not hidden by the objects.
void CIconwrightView::OnDraw(ui::DC& dc) {
    // The background and the edge in the view's pixels, the rest in canvas pixels at the zoom.
    QPainter& painter = dc.GetPainter();
    // Saved so that the code can switch between view pixels and canvas pixels; PrepareLogicalDC
    // has to be called again after each return to this transform.
    const QTransform device = painter.transform();
    ui::Rect client = GetClientRect();
    dc.FillSolidRect(client, kOutsideColor);
    const ui::Size canvas = GetCanvasSize();
    PrepareLogicalDC(dc);
    dc.FillSolidRect(ui::Rect(0, 0, canvas.cx, canvas.cy), m_crBackground);
    painter.setTransform(device);
    dc.DrawEdge(client, ui::EDGE_SUNKEN, ui::BF_RECT);
    PrepareLogicalDC(dc);
    if (m_bShowGrid) {
        DrawGrid(dc, canvas);
    }
    if (m_pSymbol) {
        m_pSymbol->DrawSymbol(dc, 1.0, kDrawScreen);
        DrawCaptionStrip(dc, canvas);
        DrawGluePoints(dc);
        DrawSelectionFrames(dc);
    }
    painter.setTransform(device);
}

void CIconwrightView::DrawGrid(ui::DC& dc, const ui::Size& canvas) const {
    // The inverse of the background keeps the dots visible on light and dark colours alike: white
    // (255, 255, 255) gives black lines.
    const ui::COLORREF inverse =
        ui::RGB(255 - ui::GetRValue(m_crBackground), 255 - ui::GetGValue(m_crBackground),
                255 - ui::GetBValue(m_crBackground));
    const ui::Pen previous = dc.SelectObject(ui::Pen(ui::PS_DOT, 1, inverse));
    const int previousRop = dc.SetROP2(ui::R2_COPYPEN);
    // Ten cells in each direction need eleven lines, hence k <= 10 below. A canvas 320 wide has
    // lines at 0, 32, 64 and so on up to 320.
    const int stepX = canvas.cx / 10;
    const int stepY = canvas.cy / 10;
    for (int k = 0; k <= 10; ++k) {
        dc.MoveTo(k * stepX, 0);
        dc.LineTo(k * stepX, canvas.cy);
        dc.MoveTo(0, k * stepY);
        dc.LineTo(canvas.cx, k * stepY);
    }
    dc.SetROP2(previousRop);
    dc.SelectObject(previous);
}

void CIconwrightView::DrawCaptionStrip(ui::DC& dc, const ui::Size& canvas) const {
    // ShowHint invalidates this same rectangle, so the two have to be changed together.
    ui::Rect strip(0, canvas.cy + 3, canvas.cx + 2, canvas.cy + 25);
    dc.DrawFrameControl(strip, ui::DFC_BUTTON, ui::DFCS_BUTTONPUSH);
    const ui::LogFont previous = dc.SelectObject(CaptionFont());
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(kCaptionColor);
    dc.SaveDC();
    // Keeps a long hint or type text inside the strip. The clip is lifted again before the label
    // is written, and RestoreDC(-1) goes back to the state saved just above.
    dc.IntersectClipRect(strip);
    dc.TextOut(5, canvas.cy + 5,
               m_strHint.empty() ? "Symbol Type:" + Trimmed(m_pSymbol->GetTypeDiscription()) : m_strHint);
    dc.SelectClipRgn(nullptr);
    // Starts 80 units left of the name box, which NameBoxPlace puts at canvas.cx - 115.
    dc.TextOut(canvas.cx - 195, canvas.cy + 5, "Name: ");
    dc.RestoreDC(-1);
    dc.SelectObject(previous);
}

void CIconwrightView::DrawGluePoints(ui::DC& dc) const {
    const ui::Pen previous = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, kGlueColor));
    for (int i = 0; i < m_pSymbol->GetGluePointNumber(); ++i) {
        DrawGluePoint(dc, m_pSymbol->GetGluePointAt(i));
    }
    dc.SelectObject(previous);
}

void CIconwrightView::DrawSelectionFrames(ui::DC& dc) {
    const int subType = m_editCtrl.GetSubType();
    if (m_editCtrl.GetType() != kEditSelect || subType == kSelNone) {
        return;
    }
    // A frame of its own: the control's tracker may be in the middle of a drag.
    CTrackerEx frame;
    frame.m_crTracker = kFrameColor;
    for (const CDrawObject* object : m_editCtrl.GetSelectObjectList()) {
        frame.SetGradientRect(object->GetNormalRect(1.0), object->GetRadian());
        frame.Draw(dc, subType == kSelRotate);
    }
    const CDrawObject* standard = m_editCtrl.GetStdObject();
    // Drawn after the loop so that its colour covers the ordinary frame the reference object has
    // just received.
    if (subType == kSelSeveral && standard) {
        frame.m_crTracker = kStdFrameColor;
        frame.SetGradientRect(standard->GetNormalRect(1.0), standard->GetRadian());
        frame.Draw(dc);
    }
}

// Stores the object under the point for the control, which reads m_pHitObject on hover, press and
// double click. The pointer does not own the object.
void CIconwrightView::OnHitTest(ui::Point point) {
    m_editCtrl.m_pHitObject = nullptr;
    if (!m_pSymbol) {
        return;
    }
    for (const auto& object : m_pSymbol->GetDrawList()) {
        // Deleted objects remain in the list and are skipped, as are those of other states. Where
        // objects overlap, the first match in list order wins.
        if (!object->IsDeleted() && object->GetState() == m_pSymbol->GetActiveState() &&
            object->IsPointIn(object->GetNormalRect(1.0, false), object->GetRadian(), point)) {
            m_editCtrl.m_pHitObject = object.get();
            return;
        }
    }
}

void CIconwrightView::OnLButtonDown(unsigned flags, ui::Point point) {
    if (m_pSymbol) {
        ShowHint(std::string());
        if (m_bMouseEdit) {
            // The release of the last press never came.
            EndMouseEdit(m_ptPress);
        }
        m_ptPress = point;
        // Has to come before the control handles the press, because a mere click can already
        // change the symbol or the selection.
        m_history.Begin();
        m_bMouseEdit = true;
        m_editCtrl.OnLButtonDown(flags, point);
        // A press that starts no drag (a click, a rubber band) has done all it does.
        if (m_editCtrl.GetType() == kEditSelect && !m_editCtrl.m_bDragging) {
            EndMouseEdit(point);
        }
    }
    ui::View::OnLButtonDown(flags, point);
}

void CIconwrightView::EndMouseEdit(ui::Point point) {
    m_bMouseEdit = false;
    // The name is read only now, since the control may have refined it during the press, from
    // "Move" to "Resize" for instance.
    const bool changed = m_history.End(m_editCtrl.m_strEditName);
    const int kind = m_editCtrl.GetSubType();
    if (changed || m_editCtrl.GetType() != kEditCreate || (kind != kTextType && kind != kImageType)) {
        return;
    }
    // A text or an image needs a box; a click or a flat drag makes none.
    if (point.x == m_ptPress.x || point.y == m_ptPress.y) {
        ShowHint(kind == kTextType ? kTextHint : kImageHint);
    }
}

void CIconwrightView::ShowHint(const std::string& hint) {
    // An unchanged hint causes no repaint, which matters because each press calls this with an
    // empty text.
    if (hint == m_strHint) {
        return;
    }
    m_strHint = hint;
    const ui::Size canvas = GetCanvasSize();
    InvalidateRect(ui::Rect(0, canvas.cy + 3, canvas.cx + 2, canvas.cy + 25), false);
}

void CIconwrightView::OnLButtonUp(unsigned flags, ui::Point point) {
    if (m_pSymbol) {
        m_editCtrl.OnLButtonUp(flags, point);
        // Already false when the press closed its own step, so that step is not ended twice.
        if (m_bMouseEdit) {
            EndMouseEdit(point);
        }
        // What lies under the mouse may have moved with the drag.
        if (m_editCtrl.GetType() != kEditGlue) {
            OnHitTest(point);
        }
    }
    ui::View::OnLButtonUp(flags, point);
}

void CIconwrightView::OnLButtonDblClk(unsigned flags, ui::Point point) {
    if (m_pSymbol) {
        // The step spans the whole call, including the text dialog the control may open, so the
        // outcome of the dialog falls within it.
        m_history.Begin();
        m_editCtrl.OnLButtonDblClk(flags, point);
        m_history.End(m_editCtrl.m_strEditName);
    }
    ui::View::OnLButtonDblClk(flags, point);
}

void CIconwrightView::OnMouseMove(unsigned flags, ui::Point point) {
    m_ptMouse = point;
    ShowMouseInCaption(point);
    if (!m_pSymbol) {
        return;
    }
    if (m_editCtrl.GetType() != kEditGlue) {
        // Must precede the control's move handler, which reads the result for a group selection.
        // Glue mode looks for glue points itself and needs no object.
        OnHitTest(point);
    }
    m_editCtrl.OnMouseMove(flags, point);
    // The cursor shows at once what the move found, not only from the next move on.
    OnSetCursor();
}

bool CIconwrightView::OnSetCursor() {
    // The cursor follows the hit code left by the last hover or drag, so nothing is tested again
    // here.
    SetCursor(CIconwrightCtrl::CursorFor(m_editCtrl.m_nHitCode));
    return true;
}

void CIconwrightView::ShowMouseInCaption(ui::Point point) {
    ui::FrameWnd* frame = GetParentFrame();
    if (!frame) {
        return;
    }
    // Cutting back to the fixed title length removes the position written by the last move;
    // otherwise each move would add another "(12,34) 100%" to the caption.
    std::string caption = frame->GetWindowText().substr(0, kTitleLength);
    caption +=
        " (" + std::to_string(point.x) + "," + std::to_string(point.y) + ") " + std::to_string(m_nZoom) + "%";
    frame->SetWindowText(caption);
}

void CIconwrightView::OnRButtonUp(unsigned flags, ui::Point point) {
    if (!m_pSymbol) {
        return;
    }
    // Create mode has no menu: the right button ends a shape or goes back to selecting.
    if (m_editCtrl.GetType() == kEditCreate) {
        // With neither a shape in progress nor an object under the mouse the control would do
        // nothing, so no history step is opened.
        if (m_editCtrl.m_bCreating || m_editCtrl.m_pHitObject) {
            m_history.Begin();
            m_editCtrl.OnRButton(flags, point);
            m_history.End(m_editCtrl.m_strEditName);
        }
        return;
    }
    ShowContextMenu(point);
}

void CIconwrightView::ShowContextMenu(ui::Point point) {
    ui::Menu menu;
    menu.CreatePopupMenu();
    if (m_editCtrl.GetType() == kEditGlue) {
        // Uses the glue point found by the last hover; away from one there is nothing to delete
        // and no menu appears.
        if (m_editCtrl.m_nGluePoint < 0) {
            return;
        }
        menu.AppendMenu(ui::MF_STRING, ID_DELETE_GLUEPOINT, "Delete GluePoint");
    } else if (m_editCtrl.GetSelectCount() == 0) {
        menu.AppendMenu(ui::MF_STRING, ui::ID_EDIT_PASTE, "Paste");
        menu.AppendMenu(ui::MF_STRING, ID_EDIT_PASTE_HERE, "Paste here");
        menu.AppendMenu(ui::MF_SEPARATOR);
        menu.AppendMenu(ui::MF_STRING, ID_VIEW_REFRESH, "Refresh");
    } else {
        menu.AppendMenu(ui::MF_STRING, ui::ID_EDIT_COPY, "Copy");
        menu.AppendMenu(ui::MF_STRING, ui::ID_EDIT_CUT, "Cut");
        menu.AppendMenu(ui::MF_STRING, ID_EDIT_DELETE, "Delete");
        menu.AppendMenu(ui::MF_SEPARATOR);
        menu.AppendMenu(ui::MF_STRING, ID_OBJECT_PROPERTY, "Property");
        menu.AppendMenu(ui::MF_STRING, ID_VIEW_REFRESH, "Refresh");
        const CDrawObject* first = m_editCtrl.GetCurrentSelect();
        // At least one object is selected in this branch, so first can be used. The text entry
        // needs exactly one, as it opens a single object's text.
        if (m_editCtrl.GetSelectCount() == 1 && first->GetType() == kTextType) {
            menu.AppendMenu(ui::MF_SEPARATOR);
            menu.AppendMenu(ui::MF_STRING, ID_TEXT_FONT, "Text & Font");
        }
    }
    // The point arrives in canvas units, so the zoom and scroll position are applied first and the
    // place of the window on the screen second.
    const ui::Point screen = ClientToScreen(LogicalToDevice(point));
    menu.TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CIconwrightView::OnKeyDown(unsigned vk, unsigned, unsigned) {
    // Shift and Ctrl are noted before the symbol is checked, so that the flags are right even if a
    // symbol is set while a key is held.
    switch (vk) {
    case ui::VK_SHIFT:
        m_editCtrl.m_bShiftDown = 1;
        return;
    case ui::VK_CONTROL:
        m_editCtrl.m_bCtrlDown = 1;
        return;
    default:
        break;
    }
    if (!m_pSymbol) {
        return;
    }
    const bool ctrl = m_editCtrl.m_bCtrlDown != 0;
    switch (vk) {
    case ui::VK_ESCAPE:
        // Drops a shape in progress and goes back to the select tool.
        m_editCtrl.SetType(kEditSelect);
        m_editCtrl.SelectClear();
        break;
    case ui::VK_LEFT:
    case ui::VK_UP:
    case ui::VK_RIGHT:
    case ui::VK_DOWN: {
        // Indexed by the distance from VK_LEFT, which relies on left, up, right and down having
        // consecutive codes in that order. Shift+Down takes entry 3, (0, 1), and moves by (0, 10).
        static const ui::Point steps[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        const int stride = m_editCtrl.m_bShiftDown ? kShiftArrowStep : 1;
        const ui::Point step(steps[vk - ui::VK_LEFT].x * stride, steps[vk - ui::VK_LEFT].y * stride);
        // Without a selection there is nothing to move, so no "Move" step is recorded.
        if (m_editCtrl.GetSelectCount() > 0) {
            Record("Move", [this, step] { m_editCtrl.MoveSelect(step, 1); });
        }
        break;
    }
    case ui::VK_DELETE:
        Record("Delete", [this] { m_editCtrl.DelSelect(); });
        break;
    case 'A':
        if (ctrl) {
            m_editCtrl.SelectAll();
        }
        break;
    case 'C':
        if (ctrl) {
            Copy();
        }
        break;
    case 'R':
        if (ctrl) {
            m_editCtrl.SelectReverse();
        }
        break;
    case 'V':
        if (ctrl) {
            Paste();
        }
        break;
    case 'X':
        if (ctrl) {
            Cut();
        }
        break;
    default: // Y and Z would be redo and undo; the editor keeps no undo history.
        break;
    }
}

void CIconwrightView::OnKeyUp(unsigned vk, unsigned repeat, unsigned flags) {
    // Clears the flags that CtrlHeld and ShiftHeld consult besides the mouse message, and that
    // choose the arrow step and the Ctrl shortcuts in OnKeyDown.
    if (vk == ui::VK_SHIFT) {
        m_editCtrl.m_bShiftDown = 0;
    } else if (vk == ui::VK_CONTROL) {
        m_editCtrl.m_bCtrlDown = 0;
    } else if (vk == ui::VK_F5) {
        Invalidate(false);
    }
    ui::View::OnKeyUp(vk, repeat, flags);
}
