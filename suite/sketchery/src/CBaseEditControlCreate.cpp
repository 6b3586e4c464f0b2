// Create mode of the edit control: new shapes drawn with the mouse, shown in XOR while they grow.
#include "sketchery/CBaseEditControl.h"

#include <QByteArray>
#include <QImageReader>
#include <QRectF>

#include <ui/ClientDC.h>
#include <ui/Ids.h>
#include <ui/MemoryDC.h>
#include <ui/Prompter.h>
#include <ui/WinApp.h>
#include <ui/Wnd.h>

#include "EditCreation.h"
#include "PaintHelpers.h"
#include "sketchery/AdjustRectByFont.h"
#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawImage.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CTextInputDlg.h"

namespace {

// Only what the chooser offers; MakeImage decides by the file's content.
constexpr const char* kImageFilter = "Images (*.png *.jpg *.jpeg *.bmp)";

// Kinds built press by press and ended with the right button; the others are dragged out with one
// press and release. The list has to match CDrawBase::IsVertexKind.
bool IsVertexKind(int nKind) {
    return nKind == 2 || nKind == 8 || nKind == 9;
}

bool IsCreatable(int nKind) {
    return nKind >= 1 && nKind <= 11;
}

// An XOR context on the owner for the feedback of the shape in progress (drawn again, it is erased).
class Feedback {
public:
    explicit Feedback(ui::Wnd* owner) : m_dc(owner) {
        m_dc.SetROP2(ui::R2_XORPEN);
        m_dc.SetBkMode(ui::TRANSPARENT);
    }
    ui::DC& dc() { return m_dc; }

private:
    ui::ClientDC m_dc;
};

void Warn(ui::Wnd* owner, const std::string& text) {
    constexpr unsigned kType = ui::MB_OK | ui::MB_ICONWARNING;
    if (owner && owner->IsWindow()) {
        owner->MessageBox(text, std::string(), kType);
    } else {
        ui::AfxMessageBox(text, kType);
    }
}

} // namespace

// XOR makes a second identical call erase the first, so a caller must draw the old state once more
// before it changes points or current. Needs a creation in progress with at least one point.
void CBaseEditControl::DrawCreateFeedback(ui::DC& dc) const {
    const Creation& c = *m_pCreation;
    if (c.bVertices) {
        dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, sketchery::kOutlineColor));
        dc.MoveTo(c.points.front());
        for (size_t i = 1; i < c.points.size(); ++i) {
            dc.LineTo(c.points[i]);
        }
        dc.LineTo(c.current);
        return;
    }
    std::unique_ptr<CDrawObject> preview(CDrawObject::CreateObject(c.nKind));
    const ui::Point start = c.points.front();
    QRectF box(QPointF(start.x, start.y), QPointF(c.current.x, c.current.y));
    // A line keeps its direction, the other kinds get an upright box: a drag from (50, 40) to (10,
    // 20) stays 50 to 10 for a line and becomes 10 to 50 otherwise.
    preview->SetNormalRect(c.nKind == 1 ? box : box.normalized());
    preview->OnDraw(dc, ui::Point(0, 0), 1.0, kDrawOutline);
}

// Does nothing when no shape is in progress. The erase has to come before the reset, because the
// feedback is drawn from m_pCreation.
void CBaseEditControl::CancelCreate() {
    if (!m_pCreation) {
        return;
    }
    if (m_pOwner && m_pOwner->IsWindow()) {
        Feedback erase(m_pOwner);
        DrawCreateFeedback(erase.dc());
    }
    m_pCreation.reset();
    m_bCreating = 0;
}

void CBaseEditControl::HandlerCreateMouseDown(unsigned, const ui::Point& point) {
    if (!m_pSymbol || !IsCreatable(m_nSubType)) {
        return;
    }
    Feedback feedback(m_pOwner);
    if (m_pCreation && m_pCreation->bVertices && m_pCreation->nKind == m_nSubType) {
        // The next vertex; a second press on the same spot (a double click) adds none.
        if (point == m_pCreation->points.back()) {
            return;
        }
        // Erase with the old vertices, add the new one, draw again; changing the points first
        // would leave stray XOR strokes.
        DrawCreateFeedback(feedback.dc());
        m_pCreation->points.push_back(point);
        m_pCreation->current = point;
        DrawCreateFeedback(feedback.dc());
        return;
    }
    // A shape of another kind, or a drag that never saw its release, is erased and replaced.
    if (m_pCreation) {
        DrawCreateFeedback(feedback.dc());
    }
    m_pCreation = std::make_unique<Creation>();
    m_pCreation->nKind = static_cast<short>(m_nSubType);
    m_pCreation->bVertices = IsVertexKind(m_nSubType);
    m_pCreation->points = {point};
    m_pCreation->current = point;
    // Set for vertex kinds only, whose drawing goes on after the button is released.
    m_bCreating = m_pCreation->bVertices ? 1 : 0;
    DrawCreateFeedback(feedback.dc());
}

void CBaseEditControl::HandlerCreateMouseMove(unsigned, const ui::Point& point) {
    if (!m_pCreation || point == m_pCreation->current) {
        return;
    }
    Feedback feedback(m_pOwner);
    DrawCreateFeedback(feedback.dc());
    m_pCreation->current = point;
    DrawCreateFeedback(feedback.dc());
}

void CBaseEditControl::HandlerCreateMouseUp(unsigned, const ui::Point& point) {
    if (!m_pCreation || m_pCreation->bVertices) {
        return;
    }
    // Copied, because CancelCreate destroys m_pCreation. The feedback goes first, since FinishBox
    // can open a dialog.
    const Creation made = *m_pCreation;
    CancelCreate();
    FinishBox(made.nKind, made.points.front(), point);
}

// Ends a vertex shape. The place of the right press adds no vertex, and too few points drop the
// shape: a polyline needs 2, a polygon 3.
void CBaseEditControl::HandlerCreateRMouseDown(unsigned, const ui::Point&) {
    if (!m_pCreation || !m_pCreation->bVertices) {
        return;
    }
    const Creation made = *m_pCreation;
    CancelCreate();
    const size_t needed = made.nKind == 2 ? 2 : 3;
    if (made.points.size() < needed) {
        return;
    }
    auto* shape = new CDrawBase(made.nKind);
    for (const ui::Point& p : made.points) {
        shape->AddPoint(QPointF(p.x, p.y));
    }
    AddCreated(shape);
}

void CBaseEditControl::FinishBox(short nKind, const ui::Point& start, const ui::Point& end) {
    if (end == start) {
        return; // a click without a drag
    }
    ui::Rect box(start.x, start.y, end.x, end.y);
    box.NormalizeRect();
    // A line may be flat: (10, 20) to (60, 20) has no height and is still kept.
    if (nKind != 1 && (box.Width() == 0 || box.Height() == 0)) {
        return; // a flat box shows nothing
    }
    CDrawObject* made = nullptr;
    if (nKind == 10) {
        made = MakeText(box);
    } else if (nKind == 11) {
        made = MakeImage(box);
    } else {
        auto* shape = new CDrawBase(nKind);
        shape->AddPoint(QPointF(start.x, start.y));
        shape->AddPoint(QPointF(end.x, end.y));
        // The two points keep the drag's direction for a line; the other kinds have them replaced
        // by the top-left and bottom-right corners.
        if (nKind != 1) {
            shape->SetNormalRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
        }
        made = shape;
    }
    AddCreated(made);
}

CDrawObject* CBaseEditControl::MakeText(const ui::Rect& rect) {
    CTextInputDlg dialog(m_pOwner);
    // A throwaway object supplies the font that the dialog starts with.
    dialog.m_logFont = CDrawText(rect, 0.0, std::string()).GetTextFont();
    if (dialog.DoModal() != ui::IDOK || dialog.GetText().empty()) {
        return nullptr;
    }
    auto* text = new CDrawText(rect, 0.0, dialog.GetText());
    text->SetTextFont(dialog.m_logFont);
    // The box fits the text from the corner where the drag began.
    ui::MemoryDC measure(ui::Size(1, 1));
    // rect arrives normalised from FinishBox, so the top-left corner holds and the measured text
    // sets right and bottom.
    ui::Rect fitted = rect;
    AdjustRectByFont(measure, fitted, dialog.GetText(), dialog.m_logFont);
    text->OnAdjustRect(fitted, 1.0);
    return text;
}

CDrawObject* CBaseEditControl::MakeImage(const ui::Rect& rect) {
    std::string path = m_strMapPath;
    if (!ui::GetPrompter().ChooseFile(m_pOwner, true, kImageFilter, path)) {
        return nullptr;
    }
    // Read from the file's content, not its extension: GIF data named .png yields gif and is
    // refused.
    const QByteArray format = QImageReader::imageFormat(QString::fromStdString(path));
    if (format != "png" && format != "jpeg" && format != "bmp") {
        Warn(m_pOwner, "The file is not a PNG, JPEG or BMP picture: " + path);
        return nullptr;
    }
    auto* image = new CDrawImage(rect, path);
    // The object is still owned here, so a failed load deletes it before returning null.
    if (!image->IsImageValid()) {
        delete image;
        Warn(m_pOwner, "The picture cannot be read: " + path);
        return nullptr;
    }
    return image;
}

void CBaseEditControl::ApplyContext(CDrawBase& object) const {
    object.SetLineColor(m_crLine);
    object.SetFillColor(m_crFill);
    object.SetLineThick(m_nThick);
    object.SetLineStyle(m_nStyle);
}

// Null, as from a cancelled dialog, is ignored. The current pen and fill are applied before the
// symbol gets the object, which then becomes the sole selection.
void CBaseEditControl::AddCreated(CDrawObject* pObject) {
    if (!pObject) {
        return;
    }
    if (auto* shape = dynamic_cast<CDrawBase*>(pObject)) {
        ApplyContext(*shape);
    }
    m_pSymbol->AddDrawItem(pObject);
    SelectClear();
    SetObjectSelect(pObject, 0);
    m_pSymbol->SetModified(true);
    RefreshObject(pObject);
}
