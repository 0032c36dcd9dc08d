// The mouse: placing, selecting, moving, resizing objects and the paper, the selection
// rectangle, the cursor and the context menus. A state machine over m_mode.

#include <algorithm>

#include "editor/CDiagramEditor.h"
#include "editor/CanvasGeometry.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/DiagramConstants.h"
#include "platform/CClientDC.h"
#include "platform/CDC.h"
#include "platform/WindowSystem.h"

namespace {
// A size limit component of -1 means no limit.
constexpr int kNoLimit = -1;
// Half the side of the square around the anchor in which panning shows no horizontal direction.
constexpr int kPanDeadZone = 16;
}

CPoint CDiagramEditor::ObjectOrigin(const CDiagramEntity* object) const
{
    const CRect rect = object->GetRect();
    return CPoint(CanvasGeometry::PaperToWindow(rect.left, m_zoom, GetScrollPosition(SB_HORZ)),
                  CanvasGeometry::PaperToWindow(rect.top, m_zoom, GetScrollPosition(SB_VERT)));
}

void CDiagramEditor::OnLButtonDown(UINT flags, CPoint point)
{
    SetPanning(false);
    CPoint paper = point;
    ScreenToVirtual(paper);
    SetFocus();
    SetCapture();
    if (m_mode != MODE_PLACING) {
        m_mode = MODE_NONE;
        m_subMode = 0;
    }
    m_paperHandlesShown = false;
    m_dragAnchor = nullptr;

    if (m_container) {
        const bool control = (flags & MK_CONTROL) != 0;
        if (GetSelectCount() > 1 && !control)
            StartGroupMove(point, paper);
        if (m_mode == MODE_PLACING && m_placingEntity) {
            if (OutsideRestraints(paper.x, paper.y)) {
                // Nothing is dropped; the coming button up ends placing.
                m_mode = MODE_NONE;
                return;
            }
            DropPlacingEntity(paper);
        }
        if (m_mode == MODE_NONE)
            ClickObject(point, control);
        if (!IsAnyObjectSelected()) {
            ShowPaperHandlesAt(paper);
            if (m_mode == MODE_NONE) {
                m_mode = MODE_RUBBERBAND;
                m_rubberRect = CRect(point, point);
            }
        }
    }

    HideUnselectedProperties();
    if (m_mode != MODE_NONE)
        Redraw();
    CWnd::OnLButtonDown(flags, point);
}

void CDiagramEditor::StartGroupMove(CPoint point, CPoint paper)
{
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
        if (object->IsSelected() && object->HitTest(paper) == HIT_BODY) {
            m_mode = MODE_MOVING;
            m_dragAnchor = object;
            const CPoint origin = ObjectOrigin(object);
            m_dragOffset = CSize(point.x - origin.x, point.y - origin.y);
        }
    }
    if (!m_dragAnchor)
        return;
    ::SetCursor(m_dragAnchor->GetHandleCursor(HIT_BODY));
    m_container->Snapshot();
}

void CDiagramEditor::DropPlacingEntity(CPoint paper)
{
    m_container->Snapshot();
    UnselectAll();
    std::unique_ptr<CDiagramEntity> object = m_placingEntity->CloneEntity();
    if (m_snapToGrid)
        paper = CPoint(SnapX(paper.x), SnapY(paper.y));
    // The object's minimum size widens the one-point rectangle at once.
    object->SetBoundsRect(CRect(paper, paper));
    object->Select(true);
    AddEntity(std::move(object));
    m_mode = MODE_RESIZING;
    m_subMode = HIT_BOTTOMRIGHT;
}

void CDiagramEditor::ClickObject(CPoint point, bool control)
{
    if (!control)
        UnselectAll();
    for (int i = m_container->GetSize() - 1; i >= 0; --i) {
        CDiagramEntity* object = m_container->GetAt(i);
        CRect rect = object->GetRect();
        VirtualToScreen(rect);
        const int hit = object->HitTestInRect(point, rect);
        if (hit == HIT_NONE)
            continue;
        if (control) {
            object->Select(!object->IsSelected());
            return;
        }
        UnselectAll();
        object->Select(true);
        if (hit == HIT_BODY) {
            ::SetCursor(object->GetHandleCursor(HIT_BODY));
            m_mode = MODE_MOVING;
            const CPoint origin = ObjectOrigin(object);
            m_dragOffset = CSize(point.x - origin.x, point.y - origin.y);
            if (GetSelectCount() > 1)
                m_dragAnchor = object;
        } else {
            m_mode = MODE_RESIZING;
            m_subMode = hit;
        }
        m_container->Snapshot();
        return;
    }
}

void CDiagramEditor::ShowPaperHandlesAt(CPoint paper)
{
    if (!m_paperResizable)
        return;
    const CSize size = GetVirtualSize();
    const bool inRightBand = size.cx - m_paperEdgeZone <= paper.x && paper.x <= size.cx;
    const bool inBottomBand = size.cy - m_paperEdgeZone <= paper.y && paper.y <= size.cy;
    if (!inRightBand && !inBottomBand)
        return;
    m_paperHandlesShown = true;
    const int hit = HitTestPaper(paper);
    if (hit != HIT_NONE && hit != HIT_BODY) {
        m_mode = MODE_RESIZING_PAPER;
        m_subMode = hit;
        m_container->Snapshot();
    }
    Redraw();
}

void CDiagramEditor::OnMouseMove(UINT flags, CPoint point)
{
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
    case MODE_RUBBERBAND: TrackRubberBand(point); break;
    default: break;
    }
    CWnd::OnMouseMove(flags, point);
}

void CDiagramEditor::ResizePaperTo(CPoint paper)
{
    if (m_snapToGrid)
        paper = CPoint(SnapX(paper.x), SnapY(paper.y));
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
        size.cx = std::max({size.cx, extent.cx + m_marginRight, m_marginLeft + m_marginRight});
        size.cy = std::max({size.cy, extent.cy + m_marginBottom, m_marginTop + m_marginBottom});
    }
    ChangeVirtualSize(size);
}

void CDiagramEditor::ResizeSelectedTo(CPoint paper)
{
    if (m_snapToGrid)
        paper = CPoint(SnapX(paper.x), SnapY(paper.y));
    CDiagramEntity* object = GetSelectedObject();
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
        if (limit != kNoLimit && limit > fixed - edge)
            edge = fixed - limit;
    };
    const auto maxBefore = [](double& edge, double fixed, int limit) {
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
    default: return;
    }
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

void CDiagramEditor::MoveSelectionTo(CPoint paper)
{
    const double zoom = CanvasGeometry::Divisor(m_zoom);
    const int ox = CanvasGeometry::Round(m_dragOffset.cx / zoom);
    const int oy = CanvasGeometry::Round(m_dragOffset.cy / zoom);
    int nx = paper.x - ox;
    int ny = paper.y - oy;
    if (m_snapToGrid) {
        nx = SnapX(nx);
        ny = SnapY(ny);
    }
    // A key may have deleted the anchor (or undone the diagram) while the button is held.
    if (m_dragAnchor && m_container->IndexOf(m_dragAnchor) < 0)
        m_dragAnchor = nullptr;
    if (m_dragAnchor) {
        // Only the anchor is snapped; the others keep their distances to it.
        double dx = nx - m_dragAnchor->GetLeft();
        double dy = ny - m_dragAnchor->GetTop();
        RestrainSelectionOffset(dx, dy);
        for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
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
    double right = left + (object->GetRight() - object->GetLeft());
    double bottom = top + (object->GetBottom() - object->GetTop());
    RestrainRect(left, top, right, bottom);
    object->SetBounds(left, top, right, bottom);
}

void CDiagramEditor::TrackRubberBand(CPoint point)
{
    const auto drawFocus = [this](CRect rect) {
        CClientDC client(this);
        if (CDC* dc = client.GetDC()) {
            rect.NormalizeRect();
            dc->DrawFocusRect(rect);
        }
    };
    // Drawing the previous rectangle again takes it off the screen.
    if (m_rubberRect.left != m_rubberRect.right || m_rubberRect.top != m_rubberRect.bottom)
        drawFocus(m_rubberRect);
    // The start corner stays on the same paper point while the window scrolls under it.
    const CSize scrolled = AutoScroll(point);
    m_rubberRect.OffsetRect(-scrolled.cx, -scrolled.cy);
    m_rubberRect.right = point.x;
    m_rubberRect.bottom = point.y;
    drawFocus(m_rubberRect);
}

void CDiagramEditor::OnLButtonUp(UINT flags, CPoint point)
{
    ::ReleaseCapture();
    if (m_container) {
        switch (m_mode) {
        case MODE_MOVING: EndMove(); break;
        case MODE_RESIZING: EndResize(); break;
        case MODE_RUBBERBAND: SelectInRubberBand(); break;
        default: break;
        }
    }
    Redraw();
    if (m_keepPlacing && m_placingActive && m_placingEntity) {
        m_mode = MODE_PLACING;
    } else {
        m_placingActive = false;
        m_mode = MODE_NONE;
    }
    m_subMode = 0;
    CWnd::OnLButtonUp(flags, point);
}

void CDiagramEditor::EndMove()
{
    // Every moved object ends on whole paper units, normalized.
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
        if (!object->IsSelected())
            continue;
        CRect rect = object->GetRect();
        if (m_snapToGrid) {
            const int width = rect.Width();
            const int height = rect.Height();
            rect.left = SnapX(rect.left);
            rect.top = SnapY(rect.top);
            rect.right = rect.left + width;
            rect.bottom = rect.top + height;
        }
        SetEntityRect(object, rect);
    }
    m_container->SetModified(true);
}

void CDiagramEditor::EndResize()
{
    if (m_snapToGrid) {
        for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
            if (!object->IsSelected())
                continue;
            CRect rect = object->GetRect();
            const bool left = m_subMode == HIT_TOPLEFT || m_subMode == HIT_BOTTOMLEFT || m_subMode == HIT_LEFTMIDDLE;
            const bool right =
                m_subMode == HIT_TOPRIGHT || m_subMode == HIT_BOTTOMRIGHT || m_subMode == HIT_RIGHTMIDDLE;
            const bool top = m_subMode == HIT_TOPLEFT || m_subMode == HIT_TOPMIDDLE || m_subMode == HIT_TOPRIGHT;
            const bool bottom =
                m_subMode == HIT_BOTTOMLEFT || m_subMode == HIT_BOTTOMMIDDLE || m_subMode == HIT_BOTTOMRIGHT;
            if (left)
                rect.left = SnapX(rect.left);
            if (right)
                rect.right = SnapX(rect.right);
            if (top)
                rect.top = SnapY(rect.top);
            if (bottom)
                rect.bottom = SnapY(rect.bottom);
            object->SetBoundsRect(rect);
        }
    }
    m_container->SetModified(true);
}

void CDiagramEditor::SelectInRubberBand()
{
    UnselectAll();
    CRect rect = m_rubberRect;
    ScreenToVirtual(rect);
    // A click without a drag selects what overlaps the 2 x 2 square around it.
    if (rect.left == rect.right && rect.top == rect.bottom)
        rect.InflateRect(1, 1);
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i)
        if (object->IntersectsRect(rect))
            object->Select(true);
}

void CDiagramEditor::OnLButtonDblClk(UINT flags, CPoint point)
{
    ShowProperties();
    CWnd::OnLButtonDblClk(flags, point);
}

void CDiagramEditor::OnRButtonDown(UINT flags, CPoint point)
{
    SetPanning(false);
    if (m_container) {
        CPoint paper = point;
        ScreenToVirtual(paper);
        for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
            if (object->HitTest(paper) == HIT_BODY && !object->IsSelected()) {
                UnselectAll();
                object->Select(true);
            }
        }
        Redraw();
    }
    m_mode = MODE_NONE;
    m_placingActive = false;
    CWnd::OnRButtonDown(flags, point);
}

void CDiagramEditor::OnRButtonUp(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    CPoint paper = point;
    ScreenToVirtual(paper);
    CDiagramEntity* selected = GetSelectCount() == 1 ? GetSelectedObject() : nullptr;
    if (selected && selected->HitTest(paper) == HIT_BODY)
        selected->ShowContextMenu(screen.x, screen.y, this);
    else
        ShowPopup(screen.x, screen.y);
    CWnd::OnRButtonUp(flags, point);
}

bool CDiagramEditor::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (const HCURSOR cursor = ChooseCursor()) {
        ::SetCursor(cursor);
        return true;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

CPoint CDiagramEditor::CurrentPointer() const
{
    CPoint pointer = GetCurrentMessage()->pt;
    ScreenToClient(&pointer);
    return pointer;
}

HCURSOR CDiagramEditor::PanCursor(CPoint pointer) const
{
    const CPoint a = m_panAnchor;
    enum { Down, UpRight, Right, DownRight, Up, DownLeft, Left, UpLeft };
    int direction;
    if (pointer.x > a.x + kPanDeadZone)
        direction = pointer.y > a.y + kPanDeadZone ? DownRight : pointer.y < a.y - kPanDeadZone ? UpRight : Right;
    else if (pointer.x < a.x - kPanDeadZone)
        direction = pointer.y > a.y + kPanDeadZone ? DownLeft : pointer.y < a.y - kPanDeadZone ? UpLeft : Left;
    else
        direction = pointer.y < a.y ? Up : Down;
    return m_panCursors[direction];
}

HCURSOR CDiagramEditor::ChooseCursor()
{
    if (m_panning)
        return PanCursor(CurrentPointer());
    if (m_mode == MODE_PLACING)
        return LoadCursor(IDC_CROSS);
    if (!m_container)
        return 0;
    const CPoint pointer = CurrentPointer();
    HCURSOR cursor = 0;
    // Only handles give a cursor here; of overlapping handles the later object's wins.
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
        if (!object->IsSelected())
            continue;
        CRect rect = object->GetRect();
        VirtualToScreen(rect);
        const int hit = object->HitTestInRect(pointer, rect);
        if (hit != HIT_NONE && hit != HIT_BODY)
            cursor = object->GetHandleCursor(hit);
    }
    if (cursor)
        return cursor;
    CPoint paper = pointer;
    ScreenToVirtual(paper);
    const int hit = HitTestPaper(paper);
    if (hit != HIT_NONE && hit != HIT_BODY && m_paperHandlesShown)
        return GetPaperHandleCursor(hit);
    return 0;
}

HCURSOR CDiagramEditor::GetPaperHandleCursor(int code)
{
    switch (code) {
    case HIT_TOPRIGHT:
    case HIT_BOTTOMLEFT: return LoadCursor(IDC_SIZENESW);
    case HIT_BOTTOMMIDDLE: return LoadCursor(IDC_SIZENS);
    case HIT_BOTTOMRIGHT: return LoadCursor(IDC_SIZENWSE);
    case HIT_RIGHTMIDDLE: return LoadCursor(IDC_SIZEWE);
    default: return LoadCursor(IDC_ARROW);
    }
}

int CDiagramEditor::HitTestPaper(CPoint point)
{
    const CSize paper = GetVirtualSize();
    int result = CRect(0, 0, paper.cx, paper.cy).PtInRect(point) ? HIT_BODY : HIT_NONE;
    CPoint zoomed = point;
    VirtualToZoomed(zoomed);
    // Where handles overlap the higher code wins.
    for (int code = HIT_TOPLEFT; code <= HIT_RIGHTMIDDLE; ++code)
        if (GetPaperHandleRect(code).PtInRect(zoomed))
            result = code;
    return result;
}
