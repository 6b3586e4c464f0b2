#pragma once

#include <ui/Color.h>
#include <ui/Rect.h>

class QRectF;
namespace pugi {
class xml_node;
}
namespace sketchery {
class XmlWriter;
struct ElementFields;
} // namespace sketchery
namespace ui {
class DC;
}

// Drawing modes of OnDraw and DrawSymbol.
enum DrawMode : int {
    kDrawScreen = 1,  // aliased, pixel-exact (XOR feedback draws twice to erase)
    kDrawOutline = 2, // outline only with the context's current pen and raster operation
    kDrawPrinter = 4, // antialiased, smooth images
};

// A drawing primitive of a symbol. Objects live at scale 1.0 in symbol coordinates and are rotated by
// GetRadian about the centre of their normal rectangle. Each object belongs to one display state.
class CDrawObject {
public:
    // Object type code: 1 to 9 shapes (CDrawBase), 10 text (CDrawText), 11 image (CDrawImage).
    explicit CDrawObject(short nType);
    CDrawObject(const CDrawObject&) = delete;
    CDrawObject& operator=(const CDrawObject&) = delete;

    // Destroys the object.
    virtual ~CDrawObject();
    // Reads the object from its library element; false when the element is damaged (the object is then
    // unusable).
    virtual bool Load(const pugi::xml_node& node);
    // Writes the object's attributes (and content) into its library element, just started in out.
    virtual void DoSave(sketchery::XmlWriter& out) const = 0;
    // The unrotated rectangle at scale; bNormalized false keeps the direction of the first two points
    // (a line from bottom-left to top-right gives left > right).
    virtual ui::Rect GetNormalRect(double scale, bool bNormalized = true) const = 0;
    // Makes this object a copy of pSource (of the same kind); bWithFlags also copies the selected and deleted
    // flags.
    virtual void CopyObject(const CDrawObject* pSource, bool bWithFlags) = 0;
    // The area the object covers on screen at scale, rotation and line width included.
    virtual ui::Rect GetRealRect(double scale) const = 0;
    // The unrotated normalized rectangle at scale 1.0, in full precision.
    virtual QRectF GetOriginalRect() const = 0;
    // Fits the object's geometry into rect (scale 1.0; a flipped rect mirrors the object).
    virtual void SetNormalRect(const QRectF& rect) = 0;
    // Moves the object by (dx, dy) pixels drawn at scale.
    virtual void OnOffset(int dx, int dy, double scale) = 0;
    // Fits the object into rect, given at scale.
    virtual void OnAdjustRect(const ui::Rect& rect, double scale) = 0;
    // Turns the object by angle radians (clockwise on screen) about its centre.
    virtual void OnRotate(float angle);
    // Moves the vertex found by the last OnHitVertex to point (at scale); nothing when no vertex was hit.
    virtual void OnAdjustVertex(const ui::Point& point, double scale);
    // Draws the object at scale with its top-left origin at origin. Drawing selects the object's pen, brush,
    // font, text colour and background mode and leaves them selected (CSymbol::DrawSymbol restores them);
    // the raster operation and everything else stay as the caller set them.
    virtual void OnDraw(ui::DC& dc, const ui::Point& origin, double scale, int nMode) const;
    // Draws the object's shape fitted into rect, turned by angle radians.
    virtual void OnDraw(ui::DC& dc, const ui::Rect& rect, double angle, int nMode) const = 0;
    // Whether the object lies wholly inside the rectangle spanned by the two points (scale 1.0).
    virtual bool IsPointIn(const ui::Point& corner1, const ui::Point& corner2) const;
    // Whether point hits the object's shape fitted into rect and turned by angle.
    virtual bool IsPointIn(const ui::Rect& rect, double angle, const ui::Point& point) const = 0;
    // Whether the object keeps its pixel size when the symbol is drawn enlarged; false.
    virtual bool IsKeepSizeIfZoomIn() const;
    // Whether the library file can hold the object as it is, so that the file reads back; true. An object
    // that cannot be read back (a shape without its points) draws nothing and is left out of the file.
    virtual bool IsStorable() const;
    // Whether other is of the same kind and looks and lies the same: every field a copy takes (state,
    // rotation, geometry, style, contents); the selected and deleted flags do not count.
    virtual bool IsSameAs(const CDrawObject& other) const;
    // Reads the object from the fields of its library element, as Load does; the library file's readers
    // call it with the fields they found.
    virtual bool LoadElement(const sketchery::ElementFields& element) = 0;

    // The type code given at construction.
    short GetType() const { return m_nType; }
    // The display state bit the object belongs to (default 0x0001, "general").
    int GetState() const { return m_nState; }
    // Assigns the object to a display state.
    void SetState(int nState) { m_nState = nState; }
    // Whether the object was deleted (deleted objects are neither drawn, hit nor saved).
    bool IsDeleted() const { return m_bDeleted; }
    // Marks the object deleted or present again.
    void SetDeleted(bool bDeleted) { m_bDeleted = bDeleted; }
    // Whether the object is selected in the edit control.
    bool IsSelected() const { return m_bSelected; }
    // Selects (non-zero) or deselects the object.
    void SetSelected(int nSelected) { m_bSelected = nSelected != 0; }
    // The rotation in radians, 0 at creation.
    double GetRadian() const { return m_dRadian; }
    // Index of the vertex found by the last OnHitVertex, -1 for none.
    int GetHitVertex() const { return m_nHitVertex; }

    // A blank object of the kind nType (empty geometry); nullptr for an unknown code.
    static CDrawObject* CreateObject(short nType);

protected:
    // Copies the fields of CDrawObject (flags only when bWithFlags).
    void CopyCommon(const CDrawObject& source, bool bWithFlags);

    short m_nType;
    int m_nState = 0x0001;
    bool m_bDeleted = false;
    bool m_bSelected = false;
    double m_dRadian = 0.0;
    int m_nHitVertex = -1;
};
