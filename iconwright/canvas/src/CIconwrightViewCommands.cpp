/*
 * Binds the edit view's menu, tool bar and context menu commands to handlers and carries out the
 * edits behind them. The Map methods register commands and, for many, an update callback that sets
 * the enabled or checked state. Edits to the symbol are passed as callables to Record, which
 * brackets them as one named history step. Copy fills a list obtained from the frame and both
 * pastes read it, while selection and tool mode are kept in m_editCtrl.
 */
#include "iconwright_canvas/CIconwrightView.h"

#include <ui/CmdUI.h>
#include <ui/Cursor.h>
#include <ui/Ids.h>

#include "iconwright_canvas/EditFrame.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CSymbol.h"

using namespace iconwright;

namespace {

// The GetType value that EditSelectedText requires before it calls EditText.
constexpr short kTextType = 10;
constexpr const char* kNoSymbol = "Error: no active symbol is Editing";
constexpr const char* kNoSymbolForTool = "Error: no active symbol is editing";

// A blank object of the same kind as source with source's contents; nullptr for an unknown kind.
CDrawObject* CopyOf(const CDrawObject& source) {
    CDrawObject* copy = CDrawObject::CreateObject(source.GetType());
    if (copy) {
        copy->CopyObject(&source, false);
    }
    return copy;
}

// The name of the auxiliary bar's command as a step of the history.
std::string LayoutStepName(unsigned id) {
    // Delete is tested first because its id starts the command range and would otherwise count as
    // Align. The tests after it rely on the id groups rising in this order: align, same size,
    // spacing, centre, rotate, stacking order.
    if (id == ID_EDIT_DELETE) {
        return "Delete";
    }
    if (id < ID_SAMESIZE_FIRST) {
        return "Align";
    }
    if (id < ID_SPACING_FIRST) {
        return "Same Size";
    }
    if (id < ID_CENTER_FIRST) {
        return "Space Evenly";
    }
    if (id < ID_EDIT_ROTATE) {
        return "Centre";
    }
    static const char* const kOrder[] = {"Bring to Front", "Send to Back", "Bring Forward", "Send Backward"};
    // The table has four entries, so id may not pass ID_ORDER_FIRST + 3, where the range in
    // MapLayoutCommands ends. ID_ORDER_FIRST + 2, for example, gives "Bring Forward".
    return id == ID_EDIT_ROTATE ? "Rotate" : kOrder[id - ID_ORDER_FIRST];
}

} // namespace

void CIconwrightView::Warn(const char* text) {
    MessageBox(text, "Warn", ui::MB_OK);
}

// ---- copy and paste

void CIconwrightView::MapEditCommands() {
    const auto whileSelected = [this](ui::CmdUI& cmdUI) { cmdUI.Enable(m_editCtrl.GetSelectCount() > 0); };
    MapCommand(ui::ID_EDIT_COPY, [this] { Copy(); });
    MapUpdate(ui::ID_EDIT_COPY, whileSelected);
    MapCommand(ui::ID_EDIT_CUT, [this] { Cut(); });
    MapUpdate(ui::ID_EDIT_CUT, whileSelected);
    MapCommand(ui::ID_EDIT_PASTE, [this] { Paste(); });
    MapUpdate(ui::ID_EDIT_PASTE, [this](ui::CmdUI& cmdUI) {
        EditFrame* frame = Frame();
        cmdUI.Enable(frame && !frame->GetClipboardObjects().empty());
    });
    MapCommand(ID_EDIT_PASTE_HERE, [this] { PasteHere(); });
    MapCommand(ui::ID_FILE_PRINT, [this] { Print(); });
    MapUpdate(ui::ID_FILE_PRINT, [this](ui::CmdUI& cmdUI) { cmdUI.Enable(m_pSymbol != nullptr); });
}

// Replaces the whole clipboard list with fresh copies, so later edits of the selected objects do
// not reach it. An empty selection leaves the list empty, and objects of an unknown kind are left
// out.
void CIconwrightView::Copy() {
    EditFrame* frame = Frame();
    if (!frame) {
        return;
    }
    auto& copies = frame->GetClipboardObjects();
    copies.clear();
    for (const CDrawObject* object : m_editCtrl.GetSelectObjectList()) {
        if (CDrawObject* copy = CopyOf(*object)) {
            copies.emplace_back(copy);
        }
    }
}

void CIconwrightView::Cut() {
    // Has to come before DelSelect, as it reads the selection that is about to be deleted. It
    // stays outside Record because the clipboard is not part of the symbol's history.
    Copy();
    Record("Cut", [this] { m_editCtrl.DelSelect(); });
}

// Needs a frame and a symbol, which both callers check first. It copies the clipboard's objects
// once more, so the same contents can be pasted repeatedly, and leaves exactly the new objects
// selected for the caller's MoveSelect.
void CIconwrightView::PasteCopies() {
    m_editCtrl.SelectClear();
    for (const auto& source : Frame()->GetClipboardObjects()) {
        CDrawObject* copy = CopyOf(*source);
        if (!copy) {
            continue;
        }
        m_pSymbol->AddDrawItem(copy);
        copy->SetSelected(1);
        m_editCtrl.GetSelectObjectList().push_back(copy);
        ui::Rect area = copy->GetRealRect(1.0);
        // Repaints 5 units more on each side: an object at (10, 10)-(50, 30) invalidates (5,
        // 5)-(55, 35).
        area.InflateRect(5, 5);
        InvalidateRect(area, false);
    }
}

void CIconwrightView::Paste() {
    if (!m_pSymbol || !Frame()) {
        return;
    }
    Record("Paste", [this] {
        PasteCopies();
        m_editCtrl.MoveSelect(ui::Point(kPasteOffset, kPasteOffset), 1);
        m_editCtrl.DealForOutChangeSel();
        m_pSymbol->SetModified(true);
    });
}

void CIconwrightView::PasteHere() {
    EditFrame* frame = Frame();
    // The empty list is ruled out here because the corner below would keep its starting value and
    // give a meaningless shift.
    if (!m_pSymbol || !frame || frame->GetClipboardObjects().empty()) {
        return;
    }
    // Goes from screen to client to canvas coordinates, so the current scrolling and zoom are
    // taken out before the position is compared with object rectangles.
    const ui::Point cursor = DeviceToLogical(ScreenToClient(ui::GetCursorPos()));
    // Starts high so that the minimum search can lower it to the top left corner of the whole
    // group. Objects at (40, 70) and (60, 20) give (40, 20); with the cursor at (100, 100)
    // everything moves by (60, 80) and keeps its arrangement.
    ui::Point corner(100000, 100000);
    for (const auto& source : frame->GetClipboardObjects()) {
        const ui::Rect real = source->GetRealRect(1.0);
        corner.x = std::min(corner.x, real.left);
        corner.y = std::min(corner.y, real.top);
    }
    // Capturing by reference is fine here, since Record runs the callable before it returns.
    Record("Paste", [&] {
        PasteCopies();
        m_editCtrl.MoveSelect(ui::Point(cursor.x - corner.x, cursor.y - corner.y), 0);
        m_editCtrl.DealForOutChangeSel();
        m_pSymbol->SetModified(true);
    });
}

// ---- the object bar's tools

void CIconwrightView::MapToolCommands() {
    MapCommand(ID_TOOL_SELECT, [this] {
        if (!m_pSymbol) {
            MessageBox(kNoSymbolForTool, "warn", ui::MB_OK);
            return;
        }
        ShowHint(std::string());
        m_editCtrl.SetType(kEditSelect);
        m_editCtrl.SetSubType(kSelNone);
    });
    MapUpdate(ID_TOOL_SELECT, [this](ui::CmdUI& cmdUI) {
        // Rotating also runs under kEditSelect, so the sub type decides whether this button or the
        // rotate button appears pressed.
        cmdUI.SetCheck(m_editCtrl.GetType() == kEditSelect && m_editCtrl.GetSubType() != kSelRotate);
    });
    MapCommandRange(ID_TOOL_FIRST_SHAPE, ID_TOOL_LAST_SHAPE, [this](unsigned id) {
        if (!m_pSymbol) {
            MessageBox(kNoSymbolForTool, "warn", ui::MB_OK);
            return;
        }
        ShowHint(std::string());
        m_editCtrl.SetType(kEditCreate);
        // The sub type is the id's distance from ID_TOOL_SELECT, not from the first shape. The
        // update callback below subtracts the same base, and the order of the shape ids must match
        // the sub type numbers.
        m_editCtrl.SetSubType(static_cast<int>(id - ID_TOOL_SELECT));
    });
    MapUpdateRange(ID_TOOL_FIRST_SHAPE, ID_TOOL_LAST_SHAPE, [this](ui::CmdUI& cmdUI) {
        cmdUI.SetCheck(m_editCtrl.GetType() == kEditCreate &&
                       m_editCtrl.GetSubType() == static_cast<int>(cmdUI.m_nID - ID_TOOL_SELECT));
    });
}

// ---- the auxiliary bar

void CIconwrightView::MapLayoutCommands() {
    // One range covers everything from delete to the four stacking commands. LayoutStepName and
    // RunLayoutCommand split it at the same boundaries, so a new group of ids has to be added to
    // both.
    MapCommandRange(ID_EDIT_DELETE, ID_ORDER_FIRST + 3, [this](unsigned id) {
        Record(LayoutStepName(id), [this, id] { RunLayoutCommand(id); });
    });
    MapUpdate(ID_EDIT_ROTATE, [this](ui::CmdUI& cmdUI) {
        cmdUI.SetCheck(m_editCtrl.GetType() == kEditSelect && m_editCtrl.GetSubType() == kSelRotate);
    });
}

// Finds the command's group by comparing id with the start of each next group, so the branches
// must stay in ascending order. The offset within the group selects the variant: ID_ALIGN_FIRST +
// 2 calls EditAlign(2). Each branch up to rotate checks the selection count it needs before it
// acts.
void CIconwrightView::RunLayoutCommand(unsigned id) {
    if (!m_pSymbol) {
        Warn(kNoSymbol);
        return;
    }
    const int n = m_editCtrl.GetSelectCount();
    if (id == ID_EDIT_DELETE) {
        if (n < 1) {
            Warn("Error: please select the objects you need to delete");
            return;
        }
        m_editCtrl.DelSelect();
    } else if (id < ID_SAMESIZE_FIRST) {
        if (n < 2) {
            Warn("Error: Aligning needs at least two objects selection.");
            return;
        }
        if (!m_editCtrl.GetStdObject()) {
            Warn("Error: please click the standard selected object again before aligning.");
        }
        m_editCtrl.EditAlign(static_cast<int>(id - ID_ALIGN_FIRST));
    } else if (id < ID_SPACING_FIRST) {
        if (n < 2) {
            Warn("Error: needs to select at least two objects.");
            return;
        }
        if (!m_editCtrl.GetStdObject()) {
            Warn("Error: please click the standard selected object again before operation.");
        }
        m_editCtrl.EditSize(static_cast<int>(id - ID_SAMESIZE_FIRST));
    } else if (id < ID_CENTER_FIRST) {
        // Two objects have a single gap between them, so evening out needs a third.
        if (n < 3) {
            Warn("Error: needs to select at least three objects.");
            return;
        }
        m_editCtrl.EditInterval(static_cast<int>(id - ID_SPACING_FIRST));
    } else if (id < ID_EDIT_ROTATE) {
        if (n < 1) {
            Warn("Error: please do select before operating");
            return;
        }
        m_editCtrl.EditCenter(static_cast<int>(id - ID_CENTER_FIRST));
    } else if (id == ID_EDIT_ROTATE) {
        if (n != 1) {
            Warn("Error: please just select one");
            return;
        }
        // Only switches the mode and redraws the object; nothing is turned yet. Choosing
        // ID_TOOL_SELECT leaves the mode again by setting kSelNone.
        m_editCtrl.SetType(kEditSelect);
        m_editCtrl.SetSubType(kSelRotate);
        m_editCtrl.RefreshObject(m_editCtrl.GetCurrentSelect());
    } else {
        m_editCtrl.EditPosition(static_cast<int>(id - ID_ORDER_FIRST));
    }
}

// ---- the main bar's view commands and the context menu's own items

void CIconwrightView::MapViewCommands() {
    MapCommand(ID_VIEW_GRID, [this] {
        m_bShowGrid = !m_bShowGrid;
        RepaintRefreshArea(true);
    });
    MapUpdate(ID_VIEW_GRID, [this](ui::CmdUI& cmdUI) { cmdUI.SetCheck(m_bShowGrid); });
    MapCommand(ID_TOOL_GLUEPOINT, [this] { m_editCtrl.SetType(kEditGlue); });
    MapUpdate(ID_TOOL_GLUEPOINT,
              [this](ui::CmdUI& cmdUI) { cmdUI.SetCheck(m_editCtrl.GetType() == kEditGlue); });
    MapCommand(ID_BOUND_ADAPT, [this] {
        if (m_pSymbol) {
            Record("Fit Canvas", [this] { m_pSymbol->BoundAdapt(); });
            // The name box and the scroll bars follow the canvas.
            LayoutCanvas();
            // LayoutCanvas repaints only if the origin or scale changes, so a new canvas size
            // needs its own repaint.
            Invalidate(true);
        }
    });
    MapCommand(ID_DELETE_GLUEPOINT, [this] { DeleteGluePoint(); });
    MapCommand(ID_VIEW_REFRESH, [this] { RepaintRefreshArea(false); });
    // Object properties have no dialog of their own.
    MapCommand(ID_OBJECT_PROPERTY, [] {});
    MapCommand(ID_SELECT_ALL, [this] { m_editCtrl.SelectAll(); });
    MapCommand(ID_SELECT_REVERSE, [this] { m_editCtrl.SelectReverse(); });
    MapCommand(ID_TEXT_FONT, [this] { EditSelectedText(); });
    MapNotify(IDC_SYMBOL_NAME, ui::EN_CHANGE, [this] {
        // Text that changes while the box is hidden does not count as an edit of the symbol.
        if (m_pSymbol && m_editName.IsWindowVisible()) {
            m_pSymbol->SetModified(true);
        }
    });
}

void CIconwrightView::EditSelectedText() {
    CDrawObject* first = m_editCtrl.GetCurrentSelect();
    // The count is tested before first is dereferenced, so the order of these conditions matters.
    if (m_pSymbol && m_editCtrl.GetSelectCount() == 1 && first->GetType() == kTextType) {
        Record("Edit Text", [this, first] { m_editCtrl.EditText(first); });
    }
}

void CIconwrightView::DeleteGluePoint() {
    const int index = m_editCtrl.m_nGluePoint;
    if (!m_pSymbol || index < 0) {
        return;
    }
    // Read before the deletion, after which the index no longer stands for this point. The
    // position is needed for the repaint: a point at (50, 40) invalidates (45, 35)-(55, 45).
    const ui::Point at = m_pSymbol->GetGluePointAt(index);
    Record("Delete Glue Point", [this, index] { m_pSymbol->DelGluePointAt(index); });
    // A negative index means that no glue point is picked, so a second call returns early.
    m_editCtrl.m_nGluePoint = -1;
    InvalidateRect(ui::Rect(at.x - 5, at.y - 5, at.x + 5, at.y + 5), false);
}
