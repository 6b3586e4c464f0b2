#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ui/Color.h>
#include <ui/Rect.h>

class CDrawBase;
class CDrawObject;
class CSymbol;
namespace ui {
class DC;
class Wnd;
} // namespace ui

// Edit types of SetType.
enum EditType : int {
    kEditCreate = 0, // create a shape; the subtype is the type code of the shape
    kEditSelect = 1, // select and edit; the subtype is the selection state
    kEditGlue = 4,   // place and move glue points
};

// Selection states, the subtype in kEditSelect.
enum SelectState : int {
    kSelNone = 0,
    kSelSeveral = 1,
    kSelOne = 2,
    kSelRotate = 3,
    kSelVertex = 4,
};

// The editing half of the drawing library: the edit state of one symbol on a canvas window (the
// owner), its selection and the operations on it, and create mode, which draws new shapes with the
// mouse. Coordinates are canvas pixels at scale 1.0. The control neither owns the symbol nor the owner.
// Only objects of the symbol's active state take part in selecting.
class CBaseEditControl {
public:
    // A control with no symbol, type kEditSelect and subtype 0; the drawing context is a black solid
    // one-pixel line and a white fill.
    CBaseEditControl();
    virtual ~CBaseEditControl();
    CBaseEditControl(const CBaseEditControl&) = delete;
    CBaseEditControl& operator=(const CBaseEditControl&) = delete;

    // The symbol edited (nullptr for none); setting one drops the selection and a shape in progress.
    virtual void SetSymbol(CSymbol* pSymbol);
    CSymbol* GetSymbol() const { return m_pSymbol; }
    // The window the canvas is drawn in: feedback draws on it and changes repaint it.
    void SetOwner(ui::Wnd* pOwner) { m_pOwner = pOwner; }
    ui::Wnd* GetOwner() const { return m_pOwner; }
    // The symbol library's folder, where image files are looked for first.
    void SetMapPath(const std::string& strPath) { m_strMapPath = strPath; }
    const std::string& GetMapPath() const { return m_strMapPath; }
    // The edit type (EditType) and subtype; changing either drops a shape in progress.
    void SetType(int nType);
    int GetType() const { return m_nType; }
    void SetSubType(int nSubType);
    int GetSubType() const { return m_nSubType; }

    // Create mode: a press starts a shape of the subtype's kind, moves show it in XOR, and the release
    // (box shapes) or a double click or right click (polylines and polygons) makes it.
    virtual void HandlerCreateMouseDown(unsigned nFlags, const ui::Point& point);
    virtual void HandlerCreateMouseMove(unsigned nFlags, const ui::Point& point);
    virtual void HandlerCreateMouseUp(unsigned nFlags, const ui::Point& point);
    // Ends the polyline or polygon in progress: with enough vertices it is made, otherwise dropped.
    virtual void HandlerCreateRMouseDown(unsigned nFlags, const ui::Point& point);

    // Selects every object of the active state.
    void SelectAll();
    // Selects the unselected objects of the active state and deselects the others.
    void SelectReverse();
    // Deselects everything and forgets the standard object.
    void SelectClear();
    // nMode 0: pObject becomes the only selected object; 1: it is added to the selection.
    void SetObjectSelect(CDrawObject* pObject, int nMode);
    // Selects the objects lying wholly inside rect (given at scale) in place of the selection.
    void SetSelectByRect(const ui::Rect& rect, double scale);
    // Number of selected objects.
    int GetSelectCount() const { return static_cast<int>(m_selectList.size()); }
    // The selected objects, in the order they were selected; the head is the first selected object.
    std::vector<CDrawObject*>& GetSelectObjectList() { return m_selectList; }
    // The first selected object; nullptr when none.
    CDrawObject* GetCurrentSelect() const;
    // The standard object the layout operations measure against; nullptr when none.
    CDrawObject* GetStdObject() const { return m_pStdObject; }
    void SetStdObject(CDrawObject* pObject) { m_pStdObject = pObject; }
    // The area the selected objects cover (real rectangles at scale 1.0); empty when none.
    ui::Rect GetSelRect() const;
    // Sets the subtype from the selection (kEditSelect only): 0 none, 1 several, 2 one.
    virtual void DealForOutChangeSel();
    // Repaints the area of pObject and its selection frame on the owner, without erasing.
    void RefreshObject(const CDrawObject* pObject);

    // Deletes the selected objects.
    void DelSelect();
    // Moves the selected objects by offset; nFlag 1 also marks the symbol modified, 0 leaves that to the
    // caller. Both repaint where the objects were and where they are.
    void MoveSelect(const ui::Point& offset, int nFlag);
    // Aligns the selection on the reference object: 0 left edges, 1 right edges, 2 top edges, 3 bottom
    // edges, 4 horizontal centre lines, 5 vertical centre lines.
    void EditAlign(int nVariant);
    // Gives the selection the reference object's 0 height, 1 width, 2 size, keeping top-left corners.
    void EditSize(int nVariant);
    // Spaces three or more selected objects evenly between the outermost two: 0 vertically,
    // 1 horizontally.
    void EditInterval(int nVariant);
    // Centres the selection as a group in the symbol's original size: 0 vertically, 1 horizontally.
    void EditCenter(int nVariant);
    // Stacking order of the selection: 0 bring to front, 1 send to back, 2 one forward, 3 one backward.
    void EditPosition(int nVariant);
    // The drawing context new objects get; -1 leaves a value as it is.
    void ModifyContext(int nThick, int nStyle, ui::COLORREF crLine, ui::COLORREF crFill);
    int GetContextThick() const { return m_nThick; }
    int GetContextStyle() const { return m_nStyle; }
    ui::COLORREF GetContextLineColor() const { return m_crLine; }
    ui::COLORREF GetContextFillColor() const { return m_crFill; }

    // Set while a polyline or polygon is being created.
    int m_bCreating = 0;

protected:
    // The layout operations' reference: the standard object when it is selected, else the first
    // selected object.
    CDrawObject* ReferenceObject() const;
    // Repaints rect grown by 5 on the owner, without erasing.
    void RefreshArea(const ui::Rect& rect);
    // Whether pObject takes part in selecting (present, of the active state).
    bool IsEditable(const CDrawObject* pObject) const;

    CSymbol* m_pSymbol = nullptr;
    ui::Wnd* m_pOwner = nullptr;
    std::vector<CDrawObject*> m_selectList;
    CDrawObject* m_pStdObject = nullptr;

private:
    struct Creation;
    void CancelCreate();
    void DrawCreateFeedback(ui::DC& dc) const;
    void FinishBox(short nKind, const ui::Point& start, const ui::Point& end);
    CDrawObject* MakeText(const ui::Rect& rect);
    CDrawObject* MakeImage(const ui::Rect& rect);
    void AddCreated(CDrawObject* pObject);
    void ApplyContext(CDrawBase& object) const;
    void MoveObject(CDrawObject* pObject, int dx, int dy, ui::Rect& changed);
    void Changed(const ui::Rect& area);

    std::string m_strMapPath;
    int m_nType = kEditSelect;
    int m_nSubType = kSelNone;
    int m_nThick = 1;
    int m_nStyle = 0;
    ui::COLORREF m_crLine = ui::RGB(0, 0, 0);
    ui::COLORREF m_crFill = ui::RGB(255, 255, 255);
    std::unique_ptr<Creation> m_pCreation;
};
