#pragma once

#include <pierline/CCJToolBar.h>

#include "iconwright_shell/CColorPicker.h"
#include "iconwright_shell/CFlatCombox.h"

class CIconwrightView;

// The tool bar "Select drawing parameter" (resource 135), whose buttons give way to the line, fill and
// background colour pickers and the line width and style boxes.
class CDrawParaBar : public CCJToolBar {
public:
    CDrawParaBar();
    ~CDrawParaBar() override;

    // The edit view the bar's pickers notify; set by the main frame before the controls are built.
    void SetEditView(CIconwrightView* pView) { m_pView = pView; }
    CIconwrightView* GetEditView() const { return m_pView; }

    // Creates the five controls in place of the buttons 32837 to 32841 with their first values: line colour
    // blue, fill colour green, background (50, 50, 0), width row "1", style row solid. A picker that cannot
    // be made is left out.
    void CreateControls();

    CColorPicker& GetLineColorPicker() { return m_wndLineColor; }
    CColorPicker& GetFillColorPicker() { return m_wndFillColor; }
    CColorPicker& GetBackColorPicker() { return m_wndBackColor; }
    CFlatCombox& GetLineWidthBox() { return m_wndLineWidth; }
    CFlatCombox& GetLineStyleBox() { return m_wndLineStyle; }
    const CFlatCombox& GetLineWidthBox() const { return m_wndLineWidth; }
    const CFlatCombox& GetLineStyleBox() const { return m_wndLineStyle; }

private:
    void CreatePicker(CColorPicker& picker, unsigned id, const ui::Rect& rect, ui::Size size,
                      ui::COLORREF color);
    void CreateBox(CFlatCombox& box, unsigned id, const ui::Rect& rect, int width);

    CIconwrightView* m_pView = nullptr;
    CColorPicker m_wndLineColor;
    CColorPicker m_wndFillColor;
    CColorPicker m_wndBackColor;
    CFlatCombox m_wndLineWidth;
    CFlatCombox m_wndLineStyle;
};
