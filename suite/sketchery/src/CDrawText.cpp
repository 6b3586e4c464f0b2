/*
 * Draws text in a box with its own font and line breaks. The stored string keeps its break marks,
 * and SplitLines interprets them only at painting, so saving and comparing work on the raw text.
 * The font is saved as a row of integers plus the face name, and loading checks those integers
 * before they reach the font. Under outline or XOR drawing a frame stands in for the text.
 */
#include "sketchery/CDrawText.h"

#include <cassert>
#include <cmath>

#include <pugixml.hpp>

#include "Geometry.h"
#include "PaintHelpers.h"
#include "XmlFields.h"
#include "XmlWriter.h"

namespace {

// Count of integers in the saved font attribute. They are told apart by position alone, so
// FontToInts and IntsToFont must keep the same order.
constexpr int kFontFields = 13;

void FontToInts(const ui::LogFont& f, int* v) {
    const int values[kFontFields] = {f.lfHeight,        f.lfWidth,        f.lfEscapement,    f.lfOrientation,
                                     f.lfWeight,        f.lfItalic,       f.lfUnderline,     f.lfStrikeOut,
                                     f.lfCharSet,       f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                                     f.lfPitchAndFamily};
    std::copy(values, values + kFontFields, v);
}

bool IntsToFont(const int* v, ui::LogFont& f) {
    // All checks come before the first assignment, so a refused row leaves f as it was. The size
    // limit applies to the magnitude because heights may be negative.
    if (std::abs(v[0]) > sketchery::kMaxFontSize || std::abs(v[1]) > sketchery::kMaxFontSize) {
        return false;
    }
    // Fields 5 to 12 end up in single bytes; without this check 256 would turn into 0 in the casts
    // below.
    for (int i = 5; i < kFontFields; ++i) {
        if (v[i] < 0 || v[i] > 255) {
            return false;
        }
    }
    f.lfHeight = v[0];
    f.lfWidth = v[1];
    f.lfEscapement = v[2];
    f.lfOrientation = v[3];
    f.lfWeight = v[4];
    f.lfItalic = static_cast<unsigned char>(v[5]);
    f.lfUnderline = static_cast<unsigned char>(v[6]);
    f.lfStrikeOut = static_cast<unsigned char>(v[7]);
    f.lfCharSet = static_cast<unsigned char>(v[8]);
    f.lfOutPrecision = static_cast<unsigned char>(v[9]);
    f.lfClipPrecision = static_cast<unsigned char>(v[10]);
    f.lfQuality = static_cast<unsigned char>(v[11]);
    f.lfPitchAndFamily = static_cast<unsigned char>(v[12]);
    return true;
}

} // namespace

CDrawText::CDrawText(const ui::Rect& rect, double angle, const std::string& text)
    : CDrawBase(10), m_strText(text) {
    m_dRadian = angle;
    m_points = {QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)};
    // By the usual LOGFONT convention a negative height asks for a character height rather than a
    // line cell height.
    m_font.lfHeight = -16;
    m_font.lfWeight = ui::FW_NORMAL;
    m_font.lfCharSet = ui::DEFAULT_CHARSET;
    m_font.lfFaceName = "DejaVu Sans";
}

CDrawText::~CDrawText() = default;

// Breaks at "$$", at CR LF and at a lone LF; a single "$" or CR inside the text is kept. Pairs are
// taken from the left, so "a$$$b" gives "a" and "$b". An empty text still yields one empty line.
std::vector<std::string> CDrawText::SplitLines(const std::string& text) {
    std::string shown = text;
    // Dollar signs at the end are dropped first, so "a$$b$$" gives two lines and no empty third
    // one.
    while (!shown.empty() && shown.back() == '$') {
        shown.pop_back();
    }
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        if (c == '$' && i + 1 < shown.size() && shown[i + 1] == '$') {
            lines.emplace_back();
            ++i;
        } else if (c == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') {
            lines.emplace_back();
            ++i;
        } else if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

bool CDrawText::Load(const pugi::xml_node& node) {
    static constexpr const char* kNames[] = {"text", "font", "face"};
    pugi::xml_attribute found[3];
    // These are references into found, which LoadBase fills later; they read the attributes only
    // after that call.
    const pugi::xml_attribute &text = found[0], &font = found[1], &face = found[2];
    int fields[kFontFields] = {};
    // The order matters: LoadBase must run before the attributes are tested, and the numbers must
    // parse before IntsToFont uses them. The tests ask whether an attribute is present, so an
    // empty text is accepted.
    if (!LoadBase(node, {kNames, found, 3}) || !text || !font || !face ||
        !sketchery::ParseInts(font, fields, kFontFields) || !IntsToFont(fields, m_font)) {
        return false;
    }
    m_strText = text.value();
    m_font.lfFaceName = face.value();
    return true;
}

void CDrawText::DoSave(sketchery::XmlWriter& out) const {
    SaveBase(out);
    out.Attribute("text", m_strText);
    int font[kFontFields];
    FontToInts(m_font, font);
    out.Ints("font", font, kFontFields);
    out.Attribute("face", m_font.lfFaceName);
}

void CDrawText::CopyObject(const CDrawObject* pSource, bool bWithFlags) {
    CDrawBase::CopyObject(pSource, bWithFlags);
    if (const auto* source = dynamic_cast<const CDrawText*>(pSource)) {
        m_strText = source->m_strText;
        m_font = source->m_font;
    }
}

bool CDrawText::IsSameAs(const CDrawObject& other) const {
    const auto* text = dynamic_cast<const CDrawText*>(&other);
    return text && CDrawBase::IsSameAs(other) && m_strText == text->m_strText && m_font == text->m_font;
}

void CDrawText::Paint(ui::DC& dc, const QRectF& rect, double angle, int nMode, double lineScale) const {
    ui::Rect box = sketchery::ToRect(rect, 1.0);
    box.NormalizeRect();
    sketchery::PaintScope scope(dc, rect.center(), angle, nMode);
    if (nMode == kDrawOutline || dc.GetROP2() == ui::R2_XORPEN) {
        // Glyphs do not erase exactly under XOR; feedback shows the text's frame.
        dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, sketchery::kOutlineColor));
        dc.SelectObject(ui::Brush::Hollow());
        dc.Rectangle(box);
        return;
    }
    ui::LogFont font = m_font;
    if (lineScale != 1.0 && !IsKeepSizeIfZoomIn()) {
        const int height = static_cast<int>(std::lround(font.lfHeight * lineScale));
        // A height of 0 would select a default size, so tiny scales stop at 1 with the sign kept:
        // -16 at scale 0.02 rounds to 0 and becomes -1. A width of 0 may stay, as it lets the font
        // choose its width.
        font.lfHeight = height != 0 ? height : (font.lfHeight < 0 ? -1 : 1);
        font.lfWidth = static_cast<int>(std::lround(font.lfWidth * lineScale));
    }
    dc.SelectObject(font);
    dc.SetTextColor(m_crLine);
    dc.SetBkMode(ui::TRANSPARENT);
    const int lineHeight = dc.GetTextMetrics().tmHeight;
    int y = box.top;
    // Lines stack downwards from the top of the box by the font's height; this loop neither wraps
    // them nor stops at the bottom edge.
    for (const std::string& line : SplitLines(m_strText)) {
        dc.TextOut(box.left, y, line);
        y += lineHeight;
    }
}
