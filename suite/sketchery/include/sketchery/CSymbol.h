#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <ui/Point.h>

#include "sketchery/CDrawObject.h"

class QImage;

// The ordered drawing objects of a symbol; the symbol owns them. The head is drawn first.
using CDrawList = std::vector<std::unique_ptr<CDrawObject>>;

// A device symbol: name, device type, identifier, canvas size, drawing objects in thirteen display states
// and glue points (where the map's links attach). A copy is deep and leaves out deleted objects.
class CSymbol {
public:
    // An empty symbol of device type nType: no name, identifier 0, 400 x 400, active state 0x0001.
    explicit CSymbol(short nType = 0);
    // Deep copies of every field and of the objects that are not deleted.
    CSymbol(const CSymbol& other);
    CSymbol& operator=(const CSymbol& other);
    ~CSymbol();

    // The symbol's name as shown in the catalogue; empty at construction.
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& strName) { m_strName = strName; }
    // The device type code (an entry of gSymbolInfo).
    short GetType() const { return m_nType; }
    // The display name of the device type; empty for a code not in gSymbolInfo.
    std::string GetTypeDiscription() const;
    // The library identifier; 0 while the symbol is not in the library.
    unsigned GetObjectID() const { return m_nObjectID; }
    void SetObjectID(unsigned nID) { m_nObjectID = nID; }
    // Canvas size in pixels at scale 1.0.
    short GetOriginWidth() const { return m_nOriginWidth; }
    short GetOriginHeight() const { return m_nOriginHeight; }
    void SetOriginWidth(short nWidth) { m_nOriginWidth = nWidth; }
    void SetOriginHeight(short nHeight) { m_nOriginHeight = nHeight; }
    // The display state (a state bit) whose objects are drawn and hit; 0x0001 at construction.
    int GetActiveState() const { return m_nActiveState; }
    void SetActiveState(int nState) { m_nActiveState = nState; }
    // Whether the symbol was changed since it was last stored; false at construction.
    bool IsModified() const { return m_bModified; }
    void SetModified(bool bModified) { m_bModified = bModified; }

    // The drawing objects of every state, in drawing order.
    CDrawList& GetDrawList() { return m_drawList; }
    const CDrawList& GetDrawList() const { return m_drawList; }
    // Appends pObject (the symbol takes it) and puts it into the active state; nullptr is ignored.
    void AddDrawItem(CDrawObject* pObject);

    // Glue points in index order, at scale 1.0.
    int GetGluePointNumber() const { return static_cast<int>(m_gluePoints.size()); }
    // Glue point i; (0, 0) for an index out of range.
    ui::Point GetGluePointAt(int i) const;
    // Moves glue point i; false for an index out of range.
    bool SetGluePointAt(int i, const ui::Point& point);
    // Appends a glue point.
    void AddGluePoint(const ui::Point& point);
    // Removes glue point i and marks the symbol modified; false for an index out of range.
    bool DelGluePointAt(int i);
    // All glue points at once, in index order.
    const std::vector<ui::Point>& GetGluePoints() const { return m_gluePoints; }
    void SetGluePoints(std::vector<ui::Point> points) { m_gluePoints = std::move(points); }

    // Fits the canvas to the drawing: moves every object and glue point so that their bounds start at (0, 0)
    // and makes the canvas as large as the bounds. Marks the symbol modified when anything moved or resized;
    // a symbol without objects or glue points stays as it is.
    void BoundAdapt();

    // Draws the objects of the active state at scale, in mode kDrawScreen (1) or kDrawPrinter (4), with the
    // canvas's top-left corner at origin. The context's pen, brush, font and text settings are kept.
    void DrawSymbol(ui::DC& dc, double scale, int nMode, const ui::Point& origin = ui::Point()) const;
    // Renders the active state into size x size thumbnails, fitted and centred: image, the symbol on white;
    // mask, its silhouette (black where the symbol draws, white elsewhere). Both are memory images of their
    // own; dc is the caller's screen context and may be nullptr.
    void GetBitmap(ui::DC* dc, QImage& image, QImage& mask, int size) const;

    // Reads the symbol from its library element; false with a reason in error when it is damaged.
    bool Load(const pugi::xml_node& node, std::string& error);
    // Writes the symbol as one library element, leaving deleted objects out.
    void DoSave(sketchery::XmlWriter& out) const;

private:
    std::string m_strName;
    short m_nType;
    unsigned m_nObjectID = 0;
    short m_nOriginWidth = 400;
    short m_nOriginHeight = 400;
    int m_nActiveState = 0x0001;
    bool m_bModified = false;
    CDrawList m_drawList;
    std::vector<ui::Point> m_gluePoints;
};
