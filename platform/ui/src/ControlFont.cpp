#include "ui/ControlFont.h"

#include "ui/Font.h"

#include <QWidget>

namespace ui {

void SetControlFont(QWidget* control, const LogFont& lf) {
    if (control)
        control->setFont(ToQFont(lf));
}

} // namespace ui
