/*
 * Builds a QFont from a LogFont, starting from the application font so that an empty face name or
 * a zero height keeps that font's own.
 */
#include "ui/ControlFont.h"

#include "Convert.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

QFont::StyleHint styleHintOf(unsigned char pitchAndFamily) {
    // The high four bits hold the family, the low two the pitch.
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return QFont::Serif;
    case FF_SWISS:
        return QFont::SansSerif;
    case FF_MODERN:
        return QFont::TypeWriter;
    default:
        return QFont::AnyStyle;
    }
}

} // namespace

QFont FontFromLogFont(const LogFont& lf) {
    QFont f = QApplication::font();
    if (!lf.lfFaceName.empty())
        f.setFamily(toQString(lf.lfFaceName));
    // The sign is dropped: -12 and 12 both give 12 pixels.
    if (lf.lfHeight != 0)
        f.setPixelSize(std::abs(lf.lfHeight));
    // Zero or less means normal weight, 400; other values are held to 100..900, so 950 becomes
    // 900.
    int weight = lf.lfWeight <= 0 ? 400 : std::clamp(lf.lfWeight, 100, 900);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH)
        f.setFixedPitch(true);
    f.setStyleHint(styleHintOf(lf.lfPitchAndFamily), QFont::NoAntialias);
    return f;
}

void SetControlFont(QWidget* control, const LogFont& lf) {
    if (control)
        control->setFont(FontFromLogFont(lf));
}

} // namespace ui
