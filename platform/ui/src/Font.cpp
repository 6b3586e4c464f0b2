/*
 * Builds a QFont from a LogFont. ToQFont starts from the application font, collects the families
 * to try and then applies size, weight, style and pitch. The lookups in the font database are kept
 * in static storage for the life of the process, so a font installed later may go unnoticed until
 * a restart.
 */
#include "ui/Font.h"

#include "Convert.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace ui {

namespace {

// The script a character set writes, when it is one of the East Asian sets.
bool ScriptOf(unsigned char charSet, QFontDatabase::WritingSystem& script) {
    switch (charSet) {
    case GB2312_CHARSET:
        script = QFontDatabase::SimplifiedChinese;
        return true;
    case CHINESEBIG5_CHARSET:
        script = QFontDatabase::TraditionalChinese;
        return true;
    case SHIFTJIS_CHARSET:
        script = QFontDatabase::Japanese;
        return true;
    case HANGUL_CHARSET:
        script = QFontDatabase::Korean;
        return true;
    default:
        return false;
    }
}

// An installed face writing script, fixed-pitch ones first when asked; empty when none is installed.
QString FaceForScript(QFontDatabase::WritingSystem script, bool fixedPitch) {
    // An empty answer is stored too, so a script without a face is not searched for again. The
    // pitch is part of the key because it can change the face chosen.
    static std::map<std::pair<int, bool>, QString> chosen;
    const auto key = std::make_pair(int(script), fixedPitch);
    if (auto found = chosen.find(key); found != chosen.end())
        return found->second;
    const QStringList faces = QFontDatabase::families(script);
    QString face = faces.isEmpty() ? QString() : faces.first();
    if (fixedPitch) {
        auto fixed = std::find_if(faces.begin(), faces.end(),
                                  [](const QString& f) { return QFontDatabase::isFixedPitch(f); });
        if (fixed != faces.end())
            face = *fixed;
    }
    chosen[key] = face;
    return face;
}

// Asked for every font a drawing context makes, so the installed faces are listed once, in lower case.
bool IsInstalled(const QString& face) {
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& family : QFontDatabase::families())
            names.insert(family.toLower());
        return names;
    }();
    return installed.contains(face.toLower());
}

QFont::StyleHint HintOf(unsigned char pitchAndFamily) {
    // The high four bits carry the family and the low two the pitch: 0x31 is FF_MODERN with
    // FIXED_PITCH, and only the 0x30 counts here.
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return QFont::Serif;
    case FF_SWISS:
        return QFont::SansSerif;
    case FF_MODERN:
        return QFont::Monospace;
    case FF_SCRIPT:
        return QFont::Cursive;
    case FF_DECORATIVE:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

} // namespace

QFont ToQFont(const LogFont& lf) {
    QFont f = QApplication::font();
    const bool fixedPitch = (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH;
    QStringList faces;
    const QString face = toQString(lf.lfFaceName);
    if (!face.isEmpty() && IsInstalled(face))
        faces << face;
    QFontDatabase::WritingSystem script;
    // The substitute goes after the named face, so Qt turns to it for characters the named face
    // lacks.
    if (ScriptOf(lf.lfCharSet, script)) {
        const QString substitute = FaceForScript(script, fixedPitch);
        if (!substitute.isEmpty())
            faces << substitute;
    }
    if (faces.isEmpty() && !face.isEmpty())
        faces << face; // left to the font matcher's own substitution
    if (!faces.isEmpty())
        f.setFamilies(faces);
    f.setStyleHint(HintOf(lf.lfPitchAndFamily));
    // The sign is dropped, so -16 and 16 both give 16 pixels. Zero keeps the application font's
    // size.
    if (lf.lfHeight != 0)
        f.setPixelSize(std::abs(lf.lfHeight));
    // Zero or less becomes the normal 400; other weights are held within 100 to 900, so 50 becomes
    // 100 and 1000 becomes 900.
    f.setWeight(QFont::Weight(lf.lfWeight <= 0 ? 400 : std::clamp(lf.lfWeight, 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    if (fixedPitch)
        f.setFixedPitch(true);
    // Has to stay after setStyleHint, which sets the strategy back to its default when called with
    // a hint alone.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace ui
