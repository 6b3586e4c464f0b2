/*
 * Shows a picture inside a box given by two corner points and keeps the encoded file bytes as the
 * master copy. Decoding waits until Picture() is first called, and the result is cached beside a
 * flag; code that replaces the bytes must therefore reset both, as SetImageData does. Saving
 * writes the stored bytes as base64, so loading and saving again never re-encodes the picture.
 */
#include "sketchery/CDrawImage.h"

#include <filesystem>

#include <QFile>
#include <pugixml.hpp>

#include "Geometry.h"
#include "PaintHelpers.h"
#include "XmlWriter.h"

CDrawImage::CDrawImage(const ui::Rect& rect, const std::string& strPath) : CDrawBase(11) {
    m_points = {QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)};
    if (strPath.empty()) {
        return;
    }
    QFile file(QString::fromStdString(strPath));
    // A file that cannot be opened leaves the name and bytes empty; the object still exists and
    // paints as a crossed frame.
    if (file.open(QIODevice::ReadOnly)) {
        m_data = file.readAll();
        m_strName = std::filesystem::path(strPath).filename().string();
    }
}

CDrawImage::~CDrawImage() = default;

void CDrawImage::SetImageData(const std::string& strName, const QByteArray& data) {
    m_strName = strName;
    m_data = data;
    m_picture = QImage();
    m_bDecoded = false;
}

const QImage& CDrawImage::Picture() const {
    if (!m_bDecoded) {
        m_picture = QImage::fromData(m_data);
        // Set even when decoding fails, so damaged bytes are tried once and not again at each
        // repaint.
        m_bDecoded = true;
    }
    return m_picture;
}

bool CDrawImage::IsImageValid() const {
    return !Picture().isNull();
}

bool CDrawImage::Load(const pugi::xml_node& node) {
    static constexpr const char* kNames[] = {"image"};
    pugi::xml_attribute name;
    // empty() on a pugixml attribute means that it is absent, not that its value is blank, so
    // image="" still passes.
    if (!LoadBase(node, {kNames, &name, 1}) || name.empty()) {
        return false;
    }
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        QByteArray(node.child_value()), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return false;
    }
    SetImageData(name.value(), *decoded);
    return true;
}

void CDrawImage::DoSave(sketchery::XmlWriter& out) const {
    SaveBase(out);
    out.Attribute("image", m_strName);
    out.Text(m_data.toBase64().constData());
}

void CDrawImage::CopyObject(const CDrawObject* pSource, bool bWithFlags) {
    CDrawBase::CopyObject(pSource, bWithFlags);
    if (const auto* source = dynamic_cast<const CDrawImage*>(pSource)) {
        m_strName = source->m_strName;
        m_data = source->m_data;
        // The cached picture and its flag travel together, which spares the copy a second decode.
        m_picture = source->m_picture;
        m_bDecoded = source->m_bDecoded;
    }
}

bool CDrawImage::IsSameAs(const CDrawObject& other) const {
    const auto* image = dynamic_cast<const CDrawImage*>(&other);
    // Copies share the picture's bytes, so most comparisons need not read them.
    return image && CDrawBase::IsSameAs(other) && m_strName == image->m_strName &&
           (m_data.isSharedWith(image->m_data) || m_data == image->m_data);
}

void CDrawImage::Paint(ui::DC& dc, const QRectF& rect, double angle, int nMode, double lineScale) const {
    ui::Rect box = sketchery::ToRect(rect, 1.0);
    box.NormalizeRect();
    sketchery::PaintScope scope(dc, rect.center(), angle, nMode);
    // Pictures do not erase exactly under XOR; feedback shows the picture's frame.
    const bool outline = nMode == kDrawOutline || dc.GetROP2() == ui::R2_XORPEN;
    if (!outline && IsImageValid()) {
        dc.DrawImage(box, Picture());
        return;
    }
    const ui::COLORREF color = outline ? sketchery::kOutlineColor : m_crLine;
    dc.SelectObject(outline ? ui::Pen(ui::PS_SOLID, 1, color)
                            : sketchery::StylePen(kLineSolid, 1, lineScale, color));
    dc.SelectObject(ui::Brush::Hollow());
    dc.Rectangle(box);
    if (!outline) {
        // An unreadable picture shows as a crossed frame.
        dc.MoveTo(box.left, box.top);
        // The right and bottom edges count as outside the box, so the diagonals aim one pixel
        // further in: a box from 0 to 10 gets a line from 0,0 towards 9,9.
        dc.LineTo(box.right - 1, box.bottom - 1);
        dc.MoveTo(box.left, box.bottom - 1);
        dc.LineTo(box.right - 1, box.top);
    }
}
