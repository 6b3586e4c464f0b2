#pragma once

#include <pierline/CCJToolBar.h>

class CIconwrightView;

// The tool bar "Select drawing parameter" (resource 135), whose buttons give way to the colour pickers
// and the line width and style boxes.
class CDrawParaBar : public CCJToolBar {
public:
    CDrawParaBar();
    ~CDrawParaBar() override;

    // The edit view the bar's pickers notify; set by the main frame before the controls are built.
    void SetEditView(CIconwrightView* pView) { m_pView = pView; }
    CIconwrightView* GetEditView() const { return m_pView; }

private:
    CIconwrightView* m_pView = nullptr;
};
