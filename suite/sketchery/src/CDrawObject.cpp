/*
 * Supplies the behaviour that drawing objects share unless they override it: turning, drawing at a
 * scale and offset, selection by a dragged band, and comparing and copying the common state. It
 * also holds the factory that turns a type number into an object, which copying a symbol relies
 * on.
 */
#include "sketchery/CDrawObject.h"
#include "sketchery/DirectedLike.h"

#include <QRectF>
#include <utility>

#include "Geometry.h"
#include "XmlFields.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawImage.h"
#include "sketchery/CDrawText.h"

CDrawObject::CDrawObject(short nType) : m_nType(nType) {}

CDrawObject::~CDrawObject() = default;

void CDrawObject::OnRotate(float angle) {
    // remainder keeps the angle between -pi and pi: turning by 1 from 3 gives 4 - 2 pi, about
    // -2.28.
    m_dRadian = std::remainder(m_dRadian + angle, 2.0 * M_PI);
}

void CDrawObject::OnAdjustVertex(const ui::Point&, double) {}

void CDrawObject::OnDraw(ui::DC& dc, const ui::Point& origin, double scale, int nMode) const {
    ui::Rect rect = GetNormalRect(scale, false);
    rect.OffsetRect(origin.x, origin.y);
    OnDraw(dc, rect, m_dRadian, nMode);
}

bool CDrawObject::IsPointIn(const ui::Point& corner1, const ui::Point& corner2) const {
    ui::Rect band(corner1.x, corner1.y, corner2.x, corner2.y);
    band.NormalizeRect();
    const ui::Rect real = GetRealRect(1.0);
    // The whole object must lie within the band, though edges may touch: a band from 0 to 10 takes
    // an object from 0 to 10 but not one from 0 to 11.
    return real.left >= band.left && real.top >= band.top && real.right <= band.right &&
           real.bottom <= band.bottom;
}

bool CDrawObject::Load(const pugi::xml_node& node) {
    std::vector<sketchery::ElementFields::Attribute> storage;
    return LoadElement(sketchery::FieldsOf(node, storage));
}

bool CDrawObject::IsKeepSizeIfZoomIn() const {
    return false;
}

bool CDrawObject::IsStorable() const {
    return true;
}

bool CDrawObject::IsSameAs(const CDrawObject& other) const {
    return m_nType == other.m_nType && m_nState == other.m_nState && m_dRadian == other.m_dRadian;
}

// The caller owns the result. Types 1 to 9 share CDrawBase, 10 and 11 have their own classes, and
// other numbers give null.
CDrawObject* CDrawObject::CreateObject(short nType) {
    if (nType == 10) {
        return new CDrawText(ui::Rect(0, 0, 0, 0), 0.0, std::string());
    }
    if (nType == 11) {
        return new CDrawImage(ui::Rect(0, 0, 0, 0), std::string());
    }
    if (nType >= 1 && nType <= 9) {
        return new CDrawBase(nType);
    }
    return nullptr;
}

void CDrawObject::CopyCommon(const CDrawObject& source, bool bWithFlags) {
    m_nState = source.m_nState;
    m_dRadian = source.m_dRadian;
    m_nHitVertex = -1;
    if (bWithFlags) {
        m_bDeleted = source.m_bDeleted;
        m_bSelected = source.m_bSelected;
    }
}

// Gives a sorted rectangle the direction of pObject: 0 to 10 comes back as 10 to 0 when the object
// runs from right to left. The two axes are handled separately.
ui::Rect DirectedLike(const CDrawObject* pObject, ui::Rect rect) {
    const ui::Rect directed = pObject->GetNormalRect(1.0, false);
    if (directed.left > directed.right) {
        std::swap(rect.left, rect.right);
    }
    if (directed.top > directed.bottom) {
        std::swap(rect.top, rect.bottom);
    }
    return rect;
}
