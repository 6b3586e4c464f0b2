#pragma once

#include <pierline/CCJToolBarBase.h>

#include <ui/Size.h>

class QWidget;

// A CCJToolBarBase whose buttons can give their place to controls (combo boxes, colour pickers).
class CCJToolBar : public CCJToolBarBase {
public:
    CCJToolBar();
    ~CCJToolBar() override;

    // Puts `control` (a child of this bar) where the button with `id` was, at `size` (0 keeps the
    // control's own size). The control keeps the id for CommandToIndex. False when there is no such button.
    bool SetButtonCtrl(unsigned id, QWidget* control, ui::Size size = {});
    // The control that took the place of button `id`, null when none.
    QWidget* GetButtonCtrl(unsigned id) const;
};
