// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse buttons: placing, selecting by click, Ctrl+click and selection rectangle, starting
// and ending drags, and the context menus. Together with the drags and the cursor, a state
// machine over m_mode.

#include "editor/CDiagramEditor.h"
#include "editor/CanvasGeometry.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/DiagramConstants.h"
#include "model/EntityGeometry.h"
#include "platform/WindowSystem.h"

// Decides on a button press what the following drag will do, and completes it on release.
// OnLButtonDown tries a group move, then placing, then a click on an object, then the paper's
// handles, and falls back to a rubber band; the choice is kept in m_mode, with the handle in
// m_subMode and the object under the pointer in m_dragAnchor. OnLButtonUp runs the end step for
// that mode and resets the state. Drags that change objects or the paper take their snapshot at
// the press, before anything moves. The right button selects on the press and opens a menu on the
// release.
CPoint CDiagramEditor::ObjectOrigin(const CDiagramEntity* object) const
{
    const CRect rect = object->GetRect();
    return CPoint(CanvasGeometry::PaperToWindow(rect.left, m_zoom, GetScrollPosition(SB_HORZ)),
                  CanvasGeometry::PaperToWindow(rect.top, m_zoom, GetScrollPosition(SB_VERT)));
}

// Gives candidates only, which the caller must still hit test. The point stays in zoomed pixels
// and the zoom is passed along, so nothing is lost by rounding to paper units first.
std::vector<CDiagramEntity*> CDiagramEditor::ObjectsNearWindowPoint(CPoint point) const
{
    const CPoint zoomed(ClampToInt(static_cast<long long>(point.x) + GetScrollPosition(SB_HORZ)),
                        ClampToInt(static_cast<long long>(point.y) + GetScrollPosition(SB_VERT)));
    return m_container->GetObjectsNear(CRect(zoomed, zoomed), m_zoom);
}

// The same search for a point already in paper units, hence the zoom of 1.
std::vector<CDiagramEntity*> CDiagramEditor::ObjectsNearPaperPoint(CPoint paper) const
{
    return m_container->GetObjectsNear(CRect(paper, paper), 1.0);
}

void CDiagramEditor::OnLButtonDown(UINT flags, CPoint point)
{
    SetPanning(false);
    CPoint paper = point;
    ScreenToVirtual(paper);
    SetFocus();
    SetCapture();
    // Placing is chosen before the press and has to survive it; any other mode left over starts
    // afresh.
    if (m_mode != MODE_PLACING) {
        m_mode = MODE_NONE;
        m_subMode = 0;
    }
    m_paperHandlesShown = false;
    m_dragAnchor = nullptr;

    if (m_container) {
        const bool control = (flags & MK_CONTROL) != 0;
        // Tried before ClickObject, which would unselect everything and leave one object of the
        // group to drag. With Ctrl the click is meant to change the selection, so no group move
        // starts.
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
        // The paper's handles come before the rubber band. After a Ctrl+click on an empty spot
        // with objects still selected, neither starts.
        if (!IsAnyObjectSelected()) {
            ShowPaperHandlesAt(paper);
            if (m_mode == MODE_NONE) {
                m_mode = MODE_RUBBERBAND;
                // Kept in window pixels; SelectInRubberBand converts it at the end of the drag.
                m_rubberRect = CRect(point, point);
            }
        }
        // Read after DropPlacingEntity has added its object, so that this insertion cannot pass
        // for a replacement when EndDragIfObjectsReplaced compares the revisions.
        m_dragListRevision = m_container->GetListRevision();
    }

    HideUnselectedProperties();
    if (m_mode != MODE_NONE)
        Redraw();
    CWnd::OnLButtonDown(flags, point);
}

// Starts a move if the press hits the body of a selected object, and otherwise changes nothing, so
// that ClickObject gets its turn. The loop does not stop at the first hit: later objects are
// painted over earlier ones, so the last hit is the one the user sees.
void CDiagramEditor::StartGroupMove(CPoint point, CPoint paper)
{
    for (CDiagramEntity* object : ObjectsNearPaperPoint(paper)) {
        if (object->IsSelected() && object->HitTest(paper) == HIT_BODY) {
            m_mode = MODE_MOVING;
            m_dragAnchor = object;
            const CPoint origin = ObjectOrigin(object);
            // Wide arithmetic: an object read from a file may lie far outside the window.
            m_dragOffset = CSize(ClampToInt(static_cast<long long>(point.x) - origin.x),
                                 ClampToInt(static_cast<long long>(point.y) - origin.y));
        }
    }
    if (!m_dragAnchor)
        return;
    ::SetCursor(m_dragAnchor->GetHandleCursor(HIT_BODY));
    m_container->Snapshot();
}

// Adds a clone, so m_placingEntity stays available for the next drop while m_keepPlacing is set.
// The new object is the one selected and the mode becomes resizing by the bottom right corner, so
// the same drag that drops it also sizes it.
void CDiagramEditor::DropPlacingEntity(CPoint paper)
{
    // Before AddEntity, so that the snapshot holds the diagram without the new object.
    m_container->Snapshot();
    UnselectAll();
    std::unique_ptr<CDiagramEntity> object = m_placingEntity->CloneEntity();
    if (m_snapToGrid)
        paper = CPoint(SnapX(paper.x), SnapY(paper.y));
    // The object's minimum size widens the one-point rectangle at once.
    object->SetBoundsRect(CRect(paper, paper));
    // Must come before the move below, which leaves the pointer empty.
    object->Select(true);
    AddEntity(std::move(object));
    m_mode = MODE_RESIZING;
    m_subMode = HIT_BOTTOMRIGHT;
}

void CDiagramEditor::ClickObject(CPoint point, bool control)
{
    if (!control)
        UnselectAll();
    const std::vector<CDiagramEntity*> near = ObjectsNearWindowPoint(point);
    // From the back, because the object painted last lies on top and should win the click.
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        CDiagramEntity* object = *it;
        // The object is brought to window pixels, rather than the pointer to paper units, and
        // tested there.
        CRect rect = object->GetRect();
        VirtualToScreen(rect);
        const int hit = object->HitTestInRect(point, rect);
        if (hit == HIT_NONE)
            continue;
        // Ctrl toggles the topmost object hit and returns without a mode or a snapshot, so no drag
        // follows.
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
            // Wide arithmetic: an object read from a file may lie far outside the window.
            m_dragOffset = CSize(ClampToInt(static_cast<long long>(point.x) - origin.x),
                                 ClampToInt(static_cast<long long>(point.y) - origin.y));
            // One object was selected just above, so a higher count means that Select took others
            // along; the drag then needs to know which one is under the pointer.
            if (GetSelectCount() > 1)
                m_dragAnchor = object;
        } else {
            // The object under the handle, not the group member last in drawing order.
            m_mode = MODE_RESIZING;
            m_subMode = hit;
            m_dragAnchor = object;
        }
        m_container->Snapshot();
        return;
    }
}

// Shows the handles when the press falls in the strip along the right or bottom edge, and starts
// resizing the paper if it hits a handle. For a paper 1000 wide and a zone of 10, the right strip
// runs from 990 to 1000, both included.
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

// Has to run before the switch in OnLButtonUp; otherwise EndMove or EndResize would snap objects
// that took no part in the drag and mark the diagram modified. A rubber band refers to no object
// and goes on.
void CDiagramEditor::EndDragIfObjectsReplaced()
{
    // Compared with the list revision, not by address: a deleted object's address is handed out
    // again at once, to the very objects an undo brings back.
    if ((m_mode != MODE_MOVING && m_mode != MODE_RESIZING) || !m_container ||
        m_container->GetListRevision() == m_dragListRevision)
        return;
    m_mode = MODE_NONE;
    m_subMode = 0;
    m_dragAnchor = nullptr;
}

void CDiagramEditor::OnLButtonUp(UINT flags, CPoint point)
{
    ::ReleaseCapture();
    EndDragIfObjectsReplaced();
    if (m_container) {
        switch (m_mode) {
        case MODE_MOVING: EndMove(); break;
        case MODE_RESIZING: EndResize(); break;
        case MODE_RUBBERBAND: SelectInRubberBand(); break;
        default: break;
        }
    }
    Redraw();
    // Stays in placing mode so that the next press drops another clone, until Escape or the right
    // button clears m_placingActive.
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
        // Snapping right and bottom as well could change the size, so they are rebuilt from the
        // width and height.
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

// Snaps the edges that the dragged handle moves and leaves the others alone, even off the grid:
// HIT_TOPLEFT snaps left and top, HIT_RIGHTMIDDLE the right edge. Without snapping there is just
// the modified flag to set.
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
    // Also puts the corners in order, so a band drawn up or to the left works too.
    ScreenToVirtual(rect);
    // A click without a drag selects what overlaps the 2 x 2 square around it.
    if (rect.left == rect.right && rect.top == rect.bottom)
        rect.InflateRect(1, 1);
    std::vector<CDiagramEntity*> inside = m_container->GetObjectsNear(rect, 1.0);
    // GetObjectsNear may return neighbours that the band does not touch.
    std::erase_if(inside, [&](const CDiagramEntity* object) { return !object->IntersectsRect(rect); });
    m_container->SelectObjects(inside);
}

void CDiagramEditor::OnLButtonDblClk(UINT flags, CPoint point)
{
    ShowProperties();
    CWnd::OnLButtonDblClk(flags, point);
}

// An object already selected is left as it is, so a right click inside a selection of several
// keeps it for the menu. Otherwise each later hit replaces the earlier one, and the topmost object
// ends up selected.
void CDiagramEditor::OnRButtonDown(UINT flags, CPoint point)
{
    SetPanning(false);
    if (m_container) {
        CPoint paper = point;
        ScreenToVirtual(paper);
        for (CDiagramEntity* object : ObjectsNearPaperPoint(paper)) {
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

// Relies on the selection made by OnRButtonDown. A single selected object under the pointer shows
// its own menu; several objects, or an empty spot, get the editor's. The menu needs screen
// coordinates, the hit test paper units.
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
