#pragma once

#include <string>

#include <ui/LogFont.h>

#include "sketchery/CDrawBase.h"

// A text object (type 10): its text drawn from the top-left corner of its rectangle in its font and line
// colour. Line breaks are "\r\n", "\n" or the stored mark "$$"; trailing "$" characters are not drawn.
// Under an XOR raster operation (drag feedback) it draws its frame, which erases exactly.
class CDrawText : public CDrawBase {
public:
    // A text in rect turned by angle radians, in the default font (16-pixel "DejaVu Sans").
    CDrawText(const ui::Rect& rect, double angle, const std::string& text);
    ~CDrawText() override;

    bool Load(const pugi::xml_node& node) override;
    void DoSave(sketchery::XmlWriter& out) const override;
    void CopyObject(const CDrawObject* pSource, bool bWithFlags) override;
    bool IsSameAs(const CDrawObject& other) const override;

    // The text as stored.
    const std::string& GetText() const { return m_strText; }
    // Replaces the text, kept exactly as given.
    void SetText(const std::string& text) { m_strText = text; }
    // The font at scale 1.0.
    const ui::LogFont& GetTextFont() const { return m_font; }
    // Replaces the font.
    void SetTextFont(const ui::LogFont& font) { m_font = font; }

    // The lines the text shows, split at its line breaks.
    static std::vector<std::string> SplitLines(const std::string& text);

protected:
    void Paint(ui::DC& dc, const QRectF& rect, double angle, int nMode, double lineScale) const override;

private:
    std::string m_strText;
    ui::LogFont m_font;
};
