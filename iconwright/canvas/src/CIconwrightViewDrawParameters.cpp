/*
 * Applies colour, line width and line style choices to the selected objects and to the context
 * held by m_editCtrl. Each of these notices runs through Record first and is then forwarded to an
 * optional handler, which therefore sees the change already made. A colour arrives in the message
 * with the id of its picker, while width, style and the active state are asked of the frame.
 * Choosing a state only changes what is shown and selected, and is not recorded.
 */
#include "iconwright_canvas/CIconwrightView.h"

#include <ui/Ids.h>

#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_canvas/EditFrame.h"
#include "iconwright_resources/IconwrightIds.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CSymbol.h"

using namespace iconwright;

namespace {

// Applies apply to each selected object's line and fill settings.
template <typename Apply> void ForEachStyled(std::vector<CDrawObject*>& objects, Apply apply) {
    for (CDrawObject* object : objects) {
        // Objects that do not derive from CDrawBase have no such settings; the cast gives nullptr
        // and they are passed over.
        if (auto* styled = dynamic_cast<CDrawBase*>(object)) {
            apply(*styled);
        }
    }
}

} // namespace

void CIconwrightView::MapDrawParameterNotices() {
    for (const ui::UINT message : {WM_COLOR_SELCHANGE, WM_COLOR_APPLY}) {
        // message is captured by value because the callback outlives the loop.
        MapMessage(message, [this, message](ui::WPARAM wParam, ui::LPARAM lParam) -> ui::LRESULT {
            const unsigned picker = static_cast<unsigned>(lParam);
            Record(picker == IDC_FILL_COLOR ? "Fill Colour" : "Line Colour",
                   [&] { ApplyColor(static_cast<ui::COLORREF>(wParam), picker); });
            NotifyDrawParameter(message, wParam, lParam);
            return 0;
        });
    }
    MapNotify(IDC_LINE_WIDTH, ui::CBN_SELENDOK, [this] {
        Record("Line Width", [this] { ApplyLineThick(); });
        NotifyDrawParameter(ui::WM_COMMAND, ui::MAKEWPARAM(IDC_LINE_WIDTH, ui::CBN_SELENDOK), 0);
    });
    MapNotify(IDC_LINE_STYLE, ui::CBN_SELENDOK, [this] {
        Record("Line Style", [this] { ApplyLineStyle(); });
        NotifyDrawParameter(ui::WM_COMMAND, ui::MAKEWPARAM(IDC_LINE_STYLE, ui::CBN_SELENDOK), 0);
    });
    MapNotify(IDC_STATE_SELECT, ui::CBN_SELENDOK, [this] { ChangeActiveState(); });
}

void CIconwrightView::NotifyDrawParameter(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) const {
    if (m_drawParameterHandler) {
        m_drawParameterHandler(message, wParam, lParam);
    }
}

// Repaints the selected objects with a margin and marks the symbol as modified. With an empty
// selection it does neither, as the choice has then reached only the context of m_editCtrl.
void CIconwrightView::SelectionRestyled() {
    auto& selection = m_editCtrl.GetSelectObjectList();
    if (!m_pSymbol || selection.empty()) {
        return;
    }
    for (const CDrawObject* object : selection) {
        ui::Rect area = object->GetRealRect(1.0);
        area.InflateRect(5, 5);
        InvalidateRect(area, false);
    }
    m_pSymbol->SetModified(true);
}

void CIconwrightView::ApplyColor(ui::COLORREF color, unsigned pickerId) {
    auto& selection = m_editCtrl.GetSelectObjectList();
    switch (pickerId) {
    case IDC_BACK_COLOR:
        // The background is a field of the view and not of the symbol, so this case returns before
        // SelectionRestyled and does not mark the symbol as modified.
        m_crBackground = color;
        RepaintRefreshArea(false);
        return;
    case IDC_LINE_COLOR:
        // The four places are thickness, style, line colour and fill colour; -1 fills those that
        // this choice does not set.
        m_editCtrl.ModifyContext(-1, -1, color, -1);
        ForEachStyled(selection, [color](CDrawBase& object) { object.SetLineColor(color); });
        break;
    case IDC_FILL_COLOR:
        m_editCtrl.ModifyContext(-1, -1, -1, color);
        ForEachStyled(selection, [color](CDrawBase& object) { object.SetFillColor(color); });
        break;
    default:
        return;
    }
    SelectionRestyled();
}

void CIconwrightView::ApplyLineThick() {
    EditFrame* frame = Frame();
    if (!frame) {
        return;
    }
    const int thick = frame->QueryLineThick();
    m_editCtrl.ModifyContext(thick, -1, -1, -1);
    ForEachStyled(m_editCtrl.GetSelectObjectList(),
                  [thick](CDrawBase& object) { object.SetLineThick(thick); });
    SelectionRestyled();
}

void CIconwrightView::ApplyLineStyle() {
    EditFrame* frame = Frame();
    if (!frame) {
        return;
    }
    const int style = frame->QueryLineStyle();
    m_editCtrl.ModifyContext(-1, style, -1, -1);
    ForEachStyled(m_editCtrl.GetSelectObjectList(),
                  [style](CDrawBase& object) { object.SetLineStyle(style); });
    SelectionRestyled();
}

void CIconwrightView::ChangeActiveState() {
    EditFrame* frame = Frame();
    if (!m_pSymbol || !frame) {
        return;
    }
    m_pSymbol->SetActiveState(frame->GetSelectedStateBit());
    // Objects carry a state of their own, and the old selection may belong to the one just left.
    m_editCtrl.SelectClear();
    RepaintRefreshArea(true);
}
