/*
 * Fills the drawing-parameter bar with three colour pickers and two boxes for line width and line
 * style. Each control is created as a child of the bar and then handed to SetButtonCtrl under its
 * id. The pickers report to the view as well as to this bar, so m_pView has to be set before
 * CreateControls runs.
 */
#include "iconwright_shell/CDrawParaBar.h"

#include <cassert>
#include <string>

#include "iconwright_canvas/CIconwrightView.h"
#include "iconwright_resources/IconwrightIds.h"

using namespace iconwright;

namespace {
// The line-style rows; the row index is the style code.
constexpr const char* kLineStyles[] = {"----- 实  线", "- - - 虚  线", "..... 点状线",
                                       "-.-.- 单点线", "-..-..双点线", "-...- 三点线"};
constexpr int kLineWidths = 10;
} // namespace

CDrawParaBar::CDrawParaBar() = default;

CDrawParaBar::~CDrawParaBar() = default;

void CDrawParaBar::CreateControls() {
    CreatePicker(m_wndLineColor, IDC_LINE_COLOR, ui::Rect(0, 0, 40, 25), ui::Size(40, 30),
                 ui::RGB(0, 0, 255));
    CreatePicker(m_wndFillColor, IDC_FILL_COLOR, ui::Rect(40, 0, 80, 25), ui::Size(40, 25),
                 ui::RGB(0, 192, 0));
    CreatePicker(m_wndBackColor, IDC_BACK_COLOR, ui::Rect(80, 0, 120, 25), ui::Size(40, 25),
                 ui::RGB(50, 50, 0));
    // The 150 is the height of the dropped list; CFlatCombox::Create takes the box's own height
    // from its size hint.
    CreateBox(m_wndLineWidth, IDC_LINE_WIDTH, ui::Rect(0, 0, 45, 150), 45);
    // Row i stands for width i + 1, so the first row, selected below, means width 1.
    for (int width = 1; width <= kLineWidths; ++width) {
        m_wndLineWidth.AddString(std::to_string(width));
    }
    m_wndLineWidth.SetCurSel(0);
    CreateBox(m_wndLineStyle, IDC_LINE_STYLE, ui::Rect(0, 0, 100, 150), 100);
    for (const char* style : kLineStyles) {
        m_wndLineStyle.AddString(style);
    }
    m_wndLineStyle.SetCurSel(0);
}

void CDrawParaBar::CreatePicker(CColorPicker& picker, unsigned id, const ui::Rect& rect, ui::Size size,
                                ui::COLORREF color) {
    if (!picker.Create("", ui::WS_CHILD | ui::WS_VISIBLE, rect, this, id)) {
        return;
    }
    picker.SetColor(color);
    picker.SetNotifyWindow2(m_pView);
    SetButtonCtrl(id, picker.GetWidget(), size);
}

void CDrawParaBar::CreateBox(CFlatCombox& box, unsigned id, const ui::Rect& rect, int width) {
    // The creation stays outside the assert, which vanishes with NDEBUG and would take the call
    // with it.
    [[maybe_unused]] const bool created =
        box.Create(ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | ui::WS_CHILD | ui::WS_VISIBLE, rect, this, id);
    assert(created && "the drawing-parameter boxes are plain child controls");
    box.EnableAutoComplete(true);
    SetButtonCtrl(id, box.GetBox(), ui::Size(width, 0));
}
