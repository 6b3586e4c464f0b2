#include "Convert.h"
#include "QtPrompter.h"
#include "ui/Font.h"
#include "ui/LogFont.h"
#include "ui/Wnd.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>

#include <cmath>

namespace ui {

namespace {

// The chosen font into lf, keeping the fields the dialog does not offer (character set, pitch, angle).
void fromFont(const QFont& f, LogFont& lf) {
    lf.lfFaceName = fromQString(f.family());
    const int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    lf.lfHeight = -std::max(1, pixels);
    lf.lfWeight = f.weight();
    lf.lfItalic = f.italic() ? 1 : 0;
    lf.lfUnderline = f.underline() ? 1 : 0;
    lf.lfStrikeOut = f.strikeOut() ? 1 : 0;
}

} // namespace

bool QtPrompter::ChooseFont(Wnd* owner, LogFont& font) {
    QWidget* parent =
        owner && owner->GetWidget() ? owner->GetWidget()->window() : QApplication::activeWindow();
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), parent);
    if (!ok)
        return false;
    fromFont(chosen, font);
    return true;
}

} // namespace ui
