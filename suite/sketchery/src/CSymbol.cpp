/*
 * Holds a symbol as a list of owned drawing objects, glue points and an original size, and copies,
 * stores, draws and renders it to bitmaps. Deletion is a mark on the object: copying, measuring,
 * saving and drawing pass over marked objects while they stay in the list. Drawing also requires
 * an object's state to match the active state, which AddDrawItem gives to new objects. Loading
 * goes through LoadFields for the symbol's own values before it reads the objects, and GetBitmap
 * draws through DrawSymbol like other output.
 */
#include "sketchery/CSymbol.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <pugixml.hpp>

#include <ui/DC.h>

#include "ContextKeeper.h"
#include "Geometry.h"
#include "XmlFields.h"
#include "XmlWriter.h"
#include "sketchery/SymbolInfo.h"

CSymbol::CSymbol(short nType) : m_nType(nType) {}

CSymbol::CSymbol(const CSymbol& other) : m_nType(other.m_nType) {
    *this = other;
}

CSymbol& CSymbol::operator=(const CSymbol& other) {
    if (this == &other) {
        return *this;
    }
    m_strName = other.m_strName;
    m_nType = other.m_nType;
    m_nObjectID = other.m_nObjectID;
    m_nOriginWidth = other.m_nOriginWidth;
    m_nOriginHeight = other.m_nOriginHeight;
    m_nActiveState = other.m_nActiveState;
    m_bModified = other.m_bModified;
    m_gluePoints = other.m_gluePoints;
    // The copies are gathered in a separate list and moved in at the end, so the old objects live
    // until the new list is complete. Each object is cloned through its type number, because the
    // list holds only base pointers, and false asks CopyObject to leave out the deleted and
    // selected flags.
    CDrawList copies;
    copies.reserve(other.m_drawList.size());
    for (const auto& object : other.m_drawList) {
        if (object->IsDeleted()) {
            continue;
        }
        std::unique_ptr<CDrawObject> copy(CDrawObject::CreateObject(object->GetType()));
        copy->CopyObject(object.get(), false);
        copies.push_back(std::move(copy));
    }
    m_drawList = std::move(copies);
    return *this;
}

CSymbol::~CSymbol() = default;

std::string CSymbol::GetTypeDiscription() const {
    const SYMBOLINFO* info = FindSymbolInfo(m_nType);
    return info ? info->szName : std::string();
}

// Takes ownership of pObject, so the caller must not delete it afterwards. Null is ignored.
void CSymbol::AddDrawItem(CDrawObject* pObject) {
    if (!pObject) {
        return;
    }
    pObject->SetState(m_nActiveState);
    m_drawList.emplace_back(pObject);
}

ui::Point CSymbol::GetGluePointAt(int i) const {
    // An index out of range gives 0,0, which may also be a real glue point, so check the index
    // where the difference matters.
    return i >= 0 && i < GetGluePointNumber() ? m_gluePoints[i] : ui::Point(0, 0);
}

bool CSymbol::SetGluePointAt(int i, const ui::Point& point) {
    if (i < 0 || i >= GetGluePointNumber()) {
        return false;
    }
    m_gluePoints[i] = point;
    return true;
}

void CSymbol::AddGluePoint(const ui::Point& point) {
    m_gluePoints.push_back(point);
}

bool CSymbol::DelGluePointAt(int i) {
    if (i < 0 || i >= GetGluePointNumber()) {
        return false;
    }
    m_gluePoints.erase(m_gluePoints.begin() + i);
    m_bModified = true;
    return true;
}

// Shifts the contents so that their common bounds start at 0,0 and takes the size of those bounds
// as the symbol's size. Bounds from -5,10 to 45,40 move everything by 5,-10 and give a size of 50
// by 30.
void CSymbol::BoundAdapt() {
    ui::Rect bounds;
    for (const auto& object : m_drawList) {
        if (!object->IsDeleted()) {
            bounds.UnionRect(bounds, object->GetRealRect(1.0));
        }
    }
    for (const ui::Point& p : m_gluePoints) {
        // A point has no area and a union passes over empty rectangles, so it counts as a box of
        // one by one.
        bounds.UnionRect(bounds, ui::Rect(p.x, p.y, p.x + 1, p.y + 1));
    }
    if (bounds.IsRectEmpty()) {
        return;
    }
    const int dx = -bounds.left;
    const int dy = -bounds.top;
    // The size is kept in a short; capping at its maximum prevents a larger extent from wrapping
    // to a negative number.
    const short width = static_cast<short>(std::min(bounds.Width(), int(std::numeric_limits<short>::max())));
    const short height =
        static_cast<short>(std::min(bounds.Height(), int(std::numeric_limits<short>::max())));
    // Returning here keeps the modified flag unchanged for a symbol that already fits, so repeated
    // calls do not mark it as changed.
    if (dx == 0 && dy == 0 && width == m_nOriginWidth && height == m_nOriginHeight) {
        return;
    }
    // Deleted objects move too, which keeps their place relative to the rest.
    for (const auto& object : m_drawList) {
        object->OnOffset(dx, dy, 1.0);
    }
    for (ui::Point& p : m_gluePoints) {
        p.Offset(dx, dy);
    }
    m_nOriginWidth = width;
    m_nOriginHeight = height;
    m_bModified = true;
}

// Returns false with a phrase in error that starts with "its", ready to follow the symbol's
// description. If an object fails, the symbol already has its new fields and the objects read
// before it.
bool CSymbol::Load(const pugi::xml_node& node, std::string& error) {
    using namespace sketchery;
    std::vector<ElementFields::Attribute> storage;
    if (!LoadFields(FieldsOf(node, storage), error)) {
        return false;
    }
    m_drawList.clear();
    // Room for every child (all of them objects, as the writer makes them) in one allocation.
    size_t children = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        ++children;
    }
    m_drawList.reserve(children);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (!NameIs(child.name(), "Object")) {
            continue;
        }
        // The attribute storage is used again for each child, so the symbol's own fields must be
        // finished with by now; LoadFields has copied what it needs.
        std::unique_ptr<CDrawObject> object = ReadObject(FieldsOf(child, storage));
        if (!object) {
            // The list size is the index of the object being read, since elements with other names
            // are not counted; ObjectDamage adds one, so the first is reported as object 1.
            error = ObjectDamage(static_cast<int>(m_drawList.size()));
            return false;
        }
        m_drawList.push_back(std::move(object));
    }
    return true;
}

bool CSymbol::LoadFields(const sketchery::ElementFields& element, std::string& error) {
    using namespace sketchery;
    int id = 0, type = 0, width = 0, height = 0;
    CPointList glue;
    const char* name = element.Find("name");
    // Values are read as int and checked before narrowing to short, where a width of 40000 would
    // become -25536. Members are assigned only after the whole condition passes, so a refusal
    // leaves the symbol as it was.
    if (!ReadInt(element, "id", id) || id <= 0 || !ReadInt(element, "type", type) || type < 0 ||
        type > std::numeric_limits<short>::max() || !name || !ReadInt(element, "width", width) ||
        width <= 0 || width > std::numeric_limits<short>::max() || !ReadInt(element, "height", height) ||
        height <= 0 || height > std::numeric_limits<short>::max() || !ReadPoints(element, "glue", glue) ||
        std::any_of(glue.begin(), glue.end(), [](const QPointF& p) {
            return std::abs(p.x()) > kMaxCoordinate || std::abs(p.y()) > kMaxCoordinate;
        })) {
        error = "its identifier, type, name, size or glue points are missing or invalid";
        return false;
    }
    m_nObjectID = static_cast<unsigned>(id);
    m_nType = static_cast<short>(type);
    m_strName = name;
    m_nOriginWidth = static_cast<short>(width);
    m_nOriginHeight = static_cast<short>(height);
    m_gluePoints.clear();
    for (const QPointF& p : glue) {
        // Rounds to the nearest whole unit, halves away from zero: 2.5 becomes 3 and -2.5 becomes
        // -3.
        m_gluePoints.emplace_back(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
    }
    return true;
}

std::string CSymbol::ObjectDamage(int index) {
    return "its object " + std::to_string(index + 1) + " is damaged";
}

void CSymbol::DoSave(sketchery::XmlWriter& out) const {
    out.StartElement("Symbol");
    out.Int("id", m_nObjectID);
    out.Int("type", m_nType);
    out.Attribute("name", m_strName);
    out.Int("width", m_nOriginWidth);
    out.Int("height", m_nOriginHeight);
    CPointList glue;
    glue.reserve(m_gluePoints.size());
    for (const ui::Point& p : m_gluePoints) {
        glue.emplace_back(p.x, p.y);
    }
    out.Points("glue", glue);
    for (const auto& object : m_drawList) {
        if (!object->IsDeleted() && object->IsStorable()) {
            out.StartElement("Object");
            object->DoSave(out);
            out.EndElement();
        }
    }
    out.EndElement();
}

void CSymbol::DrawSymbol(ui::DC& dc, double scale, int nMode, const ui::Point& origin) const {
    const sketchery::ContextKeeper keeper(dc);
    // List order is drawing order, so later objects cover earlier ones.
    for (const auto& object : m_drawList) {
        if (!object->IsDeleted() && object->GetState() == m_nActiveState) {
            object->OnDraw(dc, origin, scale, nMode);
        }
    }
}

void CSymbol::GetBitmap(ui::DC*, QImage& image, QImage& mask, int size) const {
    // The longer side fills the bitmap and the shorter one is centred: 100 by 50 in size 32 gives
    // scale 0.32 and origin 0,8. The 1 prevents a division by zero for a symbol without a size.
    const int extent = std::max<int>({m_nOriginWidth, m_nOriginHeight, 1});
    const double scale = static_cast<double>(size) / extent;
    const ui::Point origin(static_cast<int>(std::lround((size - m_nOriginWidth * scale) / 2.0)),
                           static_cast<int>(std::lround((size - m_nOriginHeight * scale) / 2.0)));
    QImage drawing(size, size, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        // The inner block ends the drawing context before the pixels are read below.
        ui::DC dc(&drawing);
        DrawSymbol(dc, scale, kDrawScreen, origin);
    }
    // One pass: the drawing over white (premultiplied, so each channel plus what the alpha leaves) and
    // its silhouette.
    image = QImage(size, size, QImage::Format_RGB32);
    mask = QImage(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        auto* picture = reinterpret_cast<QRgb*>(image.scanLine(y));
        auto* silhouette = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Premultiplied channels never exceed the alpha, so adding the rest to each cannot carry.
            const QRgb p = in[x];
            const QRgb rest = 255 - (p >> 24);
            // Half-transparent black, 0x80000000, leaves 127 for white and becomes 0xFF7F7F7F, a
            // mid grey.
            picture[x] = (p + rest * 0x010101u) | 0xFF000000u;
            // Black wherever anything was drawn, however faint, and white only where alpha is 0.
            silhouette[x] = rest != 255 ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}
