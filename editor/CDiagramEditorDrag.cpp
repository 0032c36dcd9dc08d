// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse moves while a button is held: resizing the paper or an object, moving the selection,
// the selection rectangle, and scrolling while the pointer is outside the window.

#include <algorithm>

#include "editor/CDiagramEditor.h"
#include "editor/CanvasGeometry.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/DiagramConstants.h"
#include "model/EntityGeometry.h"
#include "platform/CClientDC.h"
#include "platform/CDC.h"

namespace {
// A size limit component of -1 means no limit.
constexpr int kNoLimit = -1;
}

// Converts the pointer to paper coordinates once and lets the current mode decide what follows it.
// AutoScroll gets the unconverted window point, since it depends on where the pointer is relative
// to the window. The base class is called in every mode.
void CDiagramEditor::OnMouseMove(UINT flags, CPoint point)
{
    // This has to come first: the switch below reads m_mode, and the drag code uses m_dragAnchor,
    // a pointer that is no good once the objects have been replaced.
    EndDragIfObjectsReplaced();
    CPoint paper = point;
    ScreenToVirtual(paper);
    switch (m_mode) {
    case MODE_RESIZING_PAPER:
        ResizePaperTo(paper);
        AutoScroll(point);
        break;
    case MODE_RESIZING:
        ResizeSelectedTo(paper);
        AutoScroll(point);
        Redraw();
        break;
    case MODE_MOVING:
        if (m_container) {
            MoveSelectionTo(paper);
            AutoScroll(point);
            Redraw();
        }
        break;
    // This mode does not call AutoScroll here, because TrackRubberBand calls it itself and needs
    // the distance scrolled.
    case MODE_RUBBERBAND: TrackRubberBand(point); break;
    default: break;
    }
    CWnd::OnMouseMove(flags, point);
}

void CDiagramEditor::ResizePaperTo(CPoint paper)
{
    if (m_snapToGrid)
        paper = CPoint(SnapX(paper.x), SnapY(paper.y));
    // Applied after snapping, which may itself round down to 0, so the dragged position gives a
    // paper of at least 1 by 1.
    paper.x = std::max(paper.x, 1);
    paper.y = std::max(paper.y, 1);
    CSize size = GetVirtualSize();
    switch (m_subMode) {
    case HIT_TOPRIGHT:
    case HIT_RIGHTMIDDLE: size.cx = paper.x; break;
    case HIT_BOTTOMRIGHT: size = CSize(paper.x, paper.y); break;
    case HIT_BOTTOMMIDDLE:
    case HIT_BOTTOMLEFT: size.cy = paper.y; break;
    default: break;
    }
    // The paper never cuts off an object the restraint keeps on it.
    const CSize extent = GetObjectsExtent();
    if (m_restraint == RESTRAINT_PAPER) {
        size.cx = std::max(size.cx, extent.cx);
        size.cy = std::max(size.cy, extent.cy);
    } else if (m_restraint == RESTRAINT_MARGIN) {
        // With an extent of 300, a right margin of 20 and a left margin of 30, dragging to 200
        // gives max(200, 320, 50) = 320. The last term keeps room for both margins when the
        // objects need less.
        size.cx = std::max({size.cx, extent.cx + m_marginRight, m_marginLeft + m_marginRight});
        size.cy = std::max({size.cy, extent.cy + m_marginBottom, m_marginTop + m_marginBottom});
    }
    ChangeVirtualSize(size);
}

// Works in three steps: limit the dragged edges by the object's minimum and maximum size, restrain
// the resulting point, then set the bounds with the other edges unchanged. The object is the drag
// anchor if there is one, otherwise the selected object.
void CDiagramEditor::ResizeSelectedTo(CPoint paper)
{
    if (m_snapToGrid)
        paper = CPoint(SnapX(paper.x), SnapY(paper.y));
    CDiagramEntity* object = m_dragAnchor ? m_dragAnchor : GetSelectedObject();
    if (!object)
        return;
    double x = paper.x;
    double y = paper.y;
    const double l = object->GetLeft();
    const double t = object->GetTop();
    const double r = object->GetRight();
    const double b = object->GetBottom();
    const CSize minimum = object->GetMinimumSize();
    const CSize maximum = object->GetMaximumSize();
    // The dragged edge keeps the object within its size limits against the fixed opposite edge;
    // "before" edges (left, top) lie before the fixed edge, "after" edges (right, bottom) behind it.
    const auto minBefore = [](double& edge, double fixed, int limit) {
        // With the fixed right edge at 200 and a minimum width of 50, dragging the left edge to
        // 180 would leave 20, so the edge goes back to 150.
        if (limit != kNoLimit && limit > fixed - edge)
            edge = fixed - limit;
    };
    const auto maxBefore = [](double& edge, double fixed, int limit) {
        // Without the kNoLimit test, a limit of -1 would be smaller than any real width and would
        // put the edge at fixed + 1, past the opposite side.
        if (limit != kNoLimit && limit < fixed - edge)
            edge = fixed - limit;
    };
    const auto minAfter = [](double& edge, double fixed, int limit) {
        if (limit != kNoLimit && limit > edge - fixed)
            edge = fixed + limit;
    };
    const auto maxAfter = [](double& edge, double fixed, int limit) {
        if (limit != kNoLimit && limit < edge - fixed)
            edge = fixed + limit;
    };
    switch (m_subMode) {
    case HIT_TOPLEFT:
        minBefore(y, b, minimum.cy);
        minBefore(x, r, minimum.cx);
        // The maximum is applied after the minimum, here and in the other cases, so it wins if the
        // two ever contradict each other.
        maxBefore(y, b, maximum.cy);
        maxBefore(x, r, maximum.cx);
        break;
    case HIT_TOPMIDDLE:
        minBefore(y, b, minimum.cy);
        maxBefore(y, b, maximum.cy);
        break;
    case HIT_TOPRIGHT:
        minBefore(y, b, minimum.cy);
        minAfter(x, l, minimum.cx);
        maxBefore(y, b, maximum.cy);
        maxAfter(x, l, maximum.cx);
        break;
    case HIT_BOTTOMLEFT:
        minAfter(y, t, minimum.cy);
        minBefore(x, r, minimum.cx);
        maxAfter(y, t, maximum.cy);
        maxBefore(x, r, maximum.cx);
        break;
    case HIT_BOTTOMMIDDLE:
        minAfter(y, t, minimum.cy);
        maxAfter(y, t, maximum.cy);
        break;
    case HIT_BOTTOMRIGHT:
        minAfter(y, t, minimum.cy);
        minAfter(x, l, minimum.cx);
        maxAfter(y, t, maximum.cy);
        maxAfter(x, l, maximum.cx);
        break;
    case HIT_LEFTMIDDLE:
        minBefore(x, r, minimum.cx);
        maxBefore(x, r, maximum.cx);
        break;
    case HIT_RIGHTMIDDLE:
        minAfter(x, l, minimum.cx);
        maxAfter(x, l, maximum.cx);
        break;
    // A code that is no handle leaves the object untouched.
    default: return;
    }
    // Runs after the size limits, so the restraint has the last word on the point. For the middle
    // handles one coordinate is passed along too but not used afterwards.
    RestrainPoint(x, y);
    switch (m_subMode) {
    case HIT_TOPLEFT: object->SetBounds(x, y, r, b); break;
    case HIT_TOPMIDDLE: object->SetBounds(l, y, r, b); break;
    case HIT_TOPRIGHT: object->SetBounds(l, y, x, b); break;
    case HIT_BOTTOMLEFT: object->SetBounds(x, t, r, y); break;
    case HIT_BOTTOMMIDDLE: object->SetBounds(l, t, r, y); break;
    case HIT_BOTTOMRIGHT: object->SetBounds(l, t, x, y); break;
    case HIT_LEFTMIDDLE: object->SetBounds(x, t, r, b); break;
    case HIT_RIGHTMIDDLE: object->SetBounds(l, t, x, b); break;
    default: break;
    }
}

// Places the object from the pointer's absolute position on each move instead of adding up small
// steps, so rounding errors do not build up during a long drag. It uses m_container without a
// test; OnMouseMove makes sure there is one.
void CDiagramEditor::MoveSelectionTo(CPoint paper)
{
    const double zoom = CanvasGeometry::Divisor(m_zoom);
    // The offset from pointer to object was taken in zoomed units, so it is divided by the zoom:
    // an offset of 30 at a divisor of 1.5 is 20 on the paper, and a pointer at 120 puts the left
    // edge at 100.
    const int ox = CanvasGeometry::Round(m_dragOffset.cx / zoom);
    const int oy = CanvasGeometry::Round(m_dragOffset.cy / zoom);
    // Subtracting in long long avoids an int overflow near the ends of the range; the result is
    // then clamped back to int.
    int nx = ClampToInt(static_cast<long long>(paper.x) - ox);
    int ny = ClampToInt(static_cast<long long>(paper.y) - oy);
    if (m_snapToGrid) {
        nx = SnapX(nx);
        ny = SnapY(ny);
    }
    if (m_dragAnchor) {
        // Only the anchor is snapped; the others keep their distances to it.
        double dx = nx - m_dragAnchor->GetLeft();
        double dy = ny - m_dragAnchor->GetTop();
        // The offset is restrained once for the whole selection, before anything moves, so all
        // objects shift by the same amount. With the anchor at 43 and snapped to 50, dx is 7, and
        // an object at 61 goes to 68 unless the restraint changes dx.
        RestrainSelectionOffset(dx, dy);
        for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
            // The anchor is moved whether or not it is selected; the others only if they are.
            if (object == m_dragAnchor)
                object->SetBounds(object->GetLeft() + dx, object->GetTop() + dy, object->GetRight() + dx,
                                  object->GetBottom() + dy);
            else if (object->IsSelected())
                object->OffsetBounds(dx, dy);
        }
        return;
    }
    CDiagramEntity* object = GetSelectedObject();
    if (!object)
        return;
    double left = nx;
    double top = ny;
    // Right and bottom are derived from the new corner, so the object keeps its size when
    // RestrainRect gets all four edges.
    double right = left + (object->GetRight() - object->GetLeft());
    double bottom = top + (object->GetBottom() - object->GetTop());
    RestrainRect(left, top, right, bottom);
    object->SetBounds(left, top, right, bottom);
}

// Draws the selection rectangle by DrawFocusRect, which inverts pixels. Each rectangle drawn must
// therefore be drawn once more, unchanged and at the same place, before the next one, or traces
// stay on the screen.
void CDiagramEditor::TrackRubberBand(CPoint point)
{
    const auto drawFocus = [this](CRect rect) {
        CClientDC client(this);
        if (CDC* dc = client.GetDC()) {
            // Dragging up or left puts right before left or bottom before top. Only the by-value
            // copy is normalized, so m_rubberRect keeps the start corner in left and top.
            rect.NormalizeRect();
            dc->DrawFocusRect(rect);
        }
    };
    // Drawing the previous rectangle again takes it off the screen.
    if (m_rubberRect.left != m_rubberRect.right || m_rubberRect.top != m_rubberRect.bottom)
        drawFocus(m_rubberRect);
    // The start corner stays on the same paper point while the window scrolls under it.
    const CSize scrolled = AutoScroll(point);
    // If the window scrolls down by 10, a start corner at y 40 moves to 30. The shift matters only
    // for that corner, since right and bottom are set to the pointer next.
    m_rubberRect.OffsetRect(-scrolled.cx, -scrolled.cy);
    m_rubberRect.right = point.x;
    m_rubberRect.bottom = point.y;
    drawFocus(m_rubberRect);
}
