#pragma once

#include <string>

#include <QByteArray>
#include <QImage>

#include "sketchery/CDrawBase.h"

// An image object (type 11). It keeps the image file's bytes, so the library file carries the picture;
// the picture is stretched into the object's rectangle. An unreadable picture draws as a crossed frame.
// Under an XOR raster operation (drag feedback) it draws its frame, which erases exactly.
class CDrawImage : public CDrawBase {
public:
    // An image in rect read from the file at strPath; an empty or unreadable path gives an empty image.
    CDrawImage(const ui::Rect& rect, const std::string& strPath);
    ~CDrawImage() override;

    bool Load(const pugi::xml_node& node) override;
    void DoSave(sketchery::XmlWriter& out) const override;
    void CopyObject(const CDrawObject* pSource, bool bWithFlags) override;
    bool IsSameAs(const CDrawObject& other) const override;

    // The file name the picture came from (no folder).
    const std::string& GetImageName() const { return m_strName; }
    // The picture file's bytes as read.
    const QByteArray& GetImageData() const { return m_data; }
    // Replaces the picture by the bytes of an image file called strName.
    void SetImageData(const std::string& strName, const QByteArray& data);
    // Whether the bytes decode to a picture.
    bool IsImageValid() const;

protected:
    void Paint(ui::DC& dc, const QRectF& rect, double angle, int nMode, double lineScale) const override;

private:
    // The decoded picture, decoded on first use.
    const QImage& Picture() const;

    std::string m_strName;
    QByteArray m_data;
    mutable QImage m_picture;
    mutable bool m_bDecoded = false;
};
