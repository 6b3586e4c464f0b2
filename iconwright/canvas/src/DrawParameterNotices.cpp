/*
 * Forwards colour messages and line width and style choices to m_drawParameterHandler, if one is
 * set, without touching the symbol.
 */
#include "iconwright_canvas/CIconwrightView.h"

#include <ui/Ids.h>

#include "iconwright_canvas/ColorMessages.h"
#include "iconwright_resources/IconwrightIds.h"

void CIconwrightView::MapDrawParameterNotices() {
    for (const ui::UINT message : {WM_COLOR_SELCHANGE, WM_COLOR_APPLY}) {
        MapMessage(message, [this, message](ui::WPARAM wParam, ui::LPARAM lParam) -> ui::LRESULT {
            if (m_drawParameterHandler) {
                m_drawParameterHandler(message, wParam, lParam);
            }
            return 0;
        });
    }
    for (const unsigned id : {iconwright::IDC_LINE_WIDTH, iconwright::IDC_LINE_STYLE}) {
        MapNotify(id, ui::CBN_SELENDOK, [this, id] {
            if (m_drawParameterHandler) {
                // Repacked as a WM_COMMAND with id and notification code in wParam, so the handler
                // receives combo box choices and colours through the same three arguments.
                m_drawParameterHandler(ui::WM_COMMAND, ui::MAKEWPARAM(id, ui::CBN_SELENDOK), 0);
            }
        });
    }
}
