#pragma once

#include <QPointF>
#include <QRectF>

#include <ui/Color.h>
#include <ui/Rect.h>

namespace ui {
class DC;
}

// Hit codes of JudgePointPos: 0 to 7 the sizing handles (top-left, top-right, bottom-right, bottom-left,
// top, right, bottom, left), kHitInside inside the frame, kHitRotate the rotation handle, kHitNone
// elsewhere.
enum TrackerHit : int {
    kHitRotate = -2,
    kHitNone = -1,
    kHitInside = 8,
};

// The selection frame of one object: its rectangle turned by an angle about the centre, eight sizing
// handles and, in rotate mode, a rotation handle above the top edge. Dragging a handle changes the frame
// (DoChangePoint); the caller applies the result to the object (ComputeNormalRect, m_dAngle).
class CTrackerEx {
public:
    // Half the side of a sizing handle, in pixels.
    static constexpr int kHandleHalf = 3;
    // Distance of the rotation handle above the top edge, and its radius.
    static constexpr int kRotateReach = 20;
    static constexpr int kRotateRadius = 4;

    // An empty frame (0, 0, 0, 0) at angle 0, drawn in black.
    CTrackerEx();

    // Places the frame on rect (unrotated, scale 1.0) turned by angle radians about its centre; this
    // is also where GetRefreshRect starts from.
    void SetGradientRect(const ui::Rect& rect, double angle);
    // Draws the frame and its sizing handles in m_crTracker with the context's raster operation, and
    // the rotation handle when bRotate is set; an empty frame draws nothing.
    void Draw(ui::DC& dc, bool bRotate = false) const;
    // The hit code at point: with bRotate, kHitRotate on the rotation handle and kHitNone elsewhere;
    // without, a handle index 0 to 7 (also stored in nHandle), kHitInside, or kHitNone (nHandle -1).
    int JudgePointPos(const ui::Point& point, short& nHandle, int bRotate) const;
    // Follows the mouse at point: with bRotate, turns the frame so that the rotation handle points at it
    // (m_dAngle); otherwise moves sizing handle nHandle there, the opposite side staying where it is on
    // screen. With bKeep a corner handle keeps the frame's proportions.
    void DoChangePoint(const QPointF& point, short nHandle, int bRotate, int bKeep);
    // The frame's rectangle, normalized and rounded to pixels (unrotated, about its own centre).
    ui::Rect ComputeNormalRect() const;
    // The area that covers the frame where it was placed and where it is now, handles included.
    ui::Rect GetRefreshRect() const;
    // The frame's rectangle as it stands, in full precision.
    const QRectF& GetRect() const { return m_rect; }

    // Colour of the frame and handles.
    ui::COLORREF m_crTracker = ui::RGB(0, 0, 0);
    // The frame's angle in radians (clockwise on screen); follows the rotation handle while it is dragged.
    double m_dAngle = 0.0;

private:
    // Handle i's centre on screen; 8 is the rotation handle.
    QPointF HandlePoint(const QRectF& rect, double angle, int i) const;
    // The area of a frame with its handles.
    ui::Rect FrameArea(const QRectF& rect, double angle) const;

    QRectF m_rect;
    QRectF m_rcStart;
    double m_dStartAngle = 0.0;
};
