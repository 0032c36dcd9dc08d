// SPDX-License-Identifier: GPL-3.0-or-later
// Keys, the mouse wheel, middle-button panning and the loss of the focus.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor/CDiagramEditor.h"
#include "editor/CanvasGeometry.h"
#include "editor/RestraintGeometry.h"
#include "editor/ZoomLevels.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/PrefetchAhead.h"
#include "platform/WindowSystem.h"

namespace {
// Turns keys, wheel turns and the middle button into edits, zooming and scrolling. OnKeyDown stops
// panning, works out a step and hands the key to HandleEditKey, which starts at most one command;
// the arrow keys end in MoveSelectionByKey or ResizeSelectionByKey, which take a snapshot before
// they change an object. In scroll mode, wheel deltas gather in s_wheelRemainder and
// s_hwheelRemainder until they make a whole notch. A middle click sets an anchor and starts
// panning; OnTimer then scrolls by the pointer's distance from it until a click, a key or the loss
// of the focus ends it.
bool IsHeld(int virtualKey) { return GetAsyncKeyState(virtualKey) != 0; }

// Pixels of pointer distance from the anchor per scroll unit of a panning step.
constexpr int kPanStepDistance = 16;
// Pixels of one wheel line: the height of a line of text on the desktop.
constexpr int kWheelLinePixels = 20;
}

// The bits of m_keyboardInterface switch groups of keys on separately; at zero a key does nothing
// here but end panning. Escape and plus/minus work without a container, and the base class gets
// the key in either case.
void CDiagramEditor::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    SetPanning(false);
    if (m_keyboardInterface != 0) {
        if (m_container) {
            // One window pixel, or one grid cell, in paper units.
            const double zoom = CanvasGeometry::Divisor(GetZoom());
            // Without snapping, a pixel at zoom 4 is 0.25 units and the floor makes it 1, so the
            // key still moves an object that ends on whole units; at zoom 0.5 the step is 2.
            const double stepX = std::max(1.0, (m_snapToGrid ? m_gridSize.cx : 1) / zoom);
            const double stepY = std::max(1.0, (m_snapToGrid ? m_gridSize.cy : 1) / zoom);
            HandleEditKey(key, stepX, stepY);
            Redraw();
        }
        // m_placingActive must go too, or the next button up would return to placing when
        // m_keepPlacing is set.
        if ((m_keyboardInterface & KEY_ESCAPE) && key == VK_ESCAPE) {
            m_mode = MODE_NONE;
            m_placingActive = false;
        }
        if (m_keyboardInterface & KEY_PLUSMINUS) {
            if (key == VK_ADD)
                SetZoom(GetZoom() + m_zoomStep);
            else if (key == VK_SUBTRACT)
                SetZoom(GetZoom() - m_zoomStep);
        }
    }
    CWnd::OnKeyDown(key, repeatCount, flags);
}

void CDiagramEditor::HandleEditKey(UINT key, double stepX, double stepY)
{
    const bool shift = IsHeld(VK_SHIFT);
    const bool control = IsHeld(VK_CONTROL);
    if ((m_keyboardInterface & KEY_ARROWS) && (key == VK_DOWN || key == VK_UP || key == VK_LEFT || key == VK_RIGHT)) {
        const double dx = key == VK_LEFT ? -stepX : key == VK_RIGHT ? stepX : 0.0;
        const double dy = key == VK_UP ? -stepY : key == VK_DOWN ? stepY : 0.0;
        if (shift)
            ResizeSelectionByKey(dx, dy);
        else
            MoveSelectionByKey(dx, dy);
        return;
    }
    if ((m_keyboardInterface & KEY_DELETE) && key == VK_DELETE) {
        shift ? OnEditCut() : DeleteSelected();
        return;
    }
    if ((m_keyboardInterface & KEY_INSERT) && key == VK_INSERT) {
        shift ? OnEditPaste() : Duplicate();
        return;
    }
    if ((m_keyboardInterface & KEY_CTRL) && control) {
        switch (key) {
        case VK_RETURN: ShowProperties(); return;
        case 'A': SelectAll(); return;
        case 'X': OnEditCut(); return;
        case 'V': OnEditPaste(); return;
        case 'C': OnEditCopy(); return;
        case 'Z': shift ? OnEditRedo() : OnEditUndo(); return;
        case 'Y': OnEditRedo(); return;
        // Other keys leave the switch instead of returning, because Ctrl with Page Up or Page Down
        // is handled below.
        default: break;
        }
    }
    if ((m_keyboardInterface & KEY_PAGEUPDOWN) && (key == VK_NEXT || key == VK_PRIOR)) {
        if (key == VK_NEXT)
            control ? MoveToBack() : MoveDown();
        else
            control ? MoveToFront() : MoveUp();
        return;
    }
}

// Restrains twice: one offset is corrected for the selection as a whole, which keeps the distances
// between its objects, then each rectangle is shifted by itself, because snapping can push it over
// the edge again.
void CDiagramEditor::MoveSelectionByKey(double dx, double dy)
{
    // Gathered once, in drawing order, for the restraint and the move: moving selects nothing.
    const std::vector<CDiagramEntity*> selected = m_container->GetSelectedObjects();
    RestrainOffsetOf(selected, dx, dy);
    m_container->Snapshot();
    // Asked once, not once an object: the window and the paper stay as they are while they move.
    const bool restrained = m_restraint != RESTRAINT_NONE;
    const CRect area = restrained ? GetRestraintArea() : CRect();
    for (std::size_t i = 0; i < selected.size(); ++i) {
        PrefetchAhead(selected, i);
        CDiagramEntity* object = selected[i];
        const double width = object->GetRight() - object->GetLeft();
        const double height = object->GetBottom() - object->GetTop();
        double left = object->GetLeft() + dx;
        double top = object->GetTop() + dy;
        // The top left corner alone is snapped; right and bottom follow from the width and height
        // taken before, so the object keeps its size.
        if (m_snapToGrid) {
            left = SnapX(static_cast<int>(left));
            top = SnapY(static_cast<int>(top));
        }
        double right = left + width;
        double bottom = top + height;
        if (restrained)
            RestraintGeometry::ShiftRectInto(area, left, top, right, bottom);
        using CanvasGeometry::Round;
        SetEntityRect(object, CRect(Round(left), Round(top), Round(right), Round(bottom)));
        m_container->SetModified(true);
    }
}

// Adds the step to the right and bottom edges and leaves left and top in place. GetAt gives null
// past the last object, which ends the loop.
void CDiagramEditor::ResizeSelectionByKey(double dx, double dy)
{
    m_container->Snapshot();
    // Restrained as if the whole selection were moved.
    RestrainSelectionOffset(dx, dy);
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
        if (!object->IsSelected())
            continue;
        double right = object->GetRight() + dx;
        double bottom = object->GetBottom() + dy;
        if (m_snapToGrid) {
            right = SnapX(static_cast<int>(right));
            bottom = SnapY(static_cast<int>(bottom));
        }
        object->SetBounds(object->GetLeft(), object->GetTop(), right, bottom);
        m_container->SetModified(true);
    }
}

// Asks the dialog manager for all keys; a dialog around the canvas would otherwise take the
// arrows, Enter and Escape for itself.
UINT CDiagramEditor::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

bool CDiagramEditor::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_wheelMode == WHEEL_SCROLL) {
        // Added up before use, so a fine wheel that sends 30 at a time acts on its fourth message,
        // at 120.
        s_wheelRemainder += delta;
        if (flags & MK_CONTROL)
            ZoomByWheel(point);
        else
            ScrollByWheel(flags & MK_SHIFT ? SB_HORZ : SB_VERT, s_wheelRemainder, true);
    } else if (m_wheelMode == WHEEL_ZOOM) {
        // Each message counts as one m_zoomStep here, whatever the size of its delta, and no
        // remainder is kept.
        SetZoom(delta >= 0 ? GetZoom() - m_zoomStep : GetZoom() + m_zoomStep);
    }
    return CWnd::OnMouseWheel(flags, delta, point);
}

bool CDiagramEditor::OnMouseHWheel(UINT flags, short delta, CPoint point)
{
    if (m_wheelMode == WHEEL_SCROLL) {
        s_hwheelRemainder += delta;
        // A positive delta of the horizontal wheel means to the right, so the position has to
        // grow: hence false.
        ScrollByWheel(SB_HORZ, s_hwheelRemainder, false);
    }
    return CWnd::OnMouseHWheel(flags, delta, point);
}

// Whole notches are taken out of the caller's remainder once the bar is known to have a range. A
// remainder of 300 uses two notches and keeps 60; at 3 lines a notch the position changes by 2 x 3
// x 20 = 120 pixels.
void CDiagramEditor::ScrollByWheel(int bar, int& remainder, bool towardsStart)
{
    const int notches = remainder / WHEEL_DELTA;
    SCROLLINFO info;
    // A turn the paper cannot follow is kept whole for the next one.
    if (!GetScrollInfo(bar, &info, SIF_ALL) || info.nMax == 0)
        return;
    remainder -= notches * WHEEL_DELTA;
    // The desktop's lines per notch, each line as many pixels as a line of text.
    const int pixels = (towardsStart ? 1 : -1) * notches * std::max(1, GetWheelScrollLines()) * kWheelLinePixels;
    if (bar == SB_HORZ)
        SetHScroll(info.nPos - pixels);
    else
        SetVScroll(info.nPos - pixels);
    Redraw();
}

void CDiagramEditor::ZoomByWheel(CPoint screenPoint)
{
    // The division drops towards zero, so -250 gives -2 notches and leaves -10 for the next turn.
    const int notches = s_wheelRemainder / WHEEL_DELTA;
    if (notches == 0)
        return;
    s_wheelRemainder -= notches * WHEEL_DELTA;
    // Turning the wheel away from the user zooms in, one level a notch.
    double zoom = m_zoom;
    for (int i = 0; i < std::abs(notches); ++i)
        zoom = notches > 0 ? ZoomLevels::Above(zoom, m_zoomMin, m_zoomMax)
                           : ZoomLevels::Below(zoom, m_zoomMin, m_zoomMax);
    CPoint pointer = screenPoint;
    // Wheel messages carry screen coordinates, unlike the button messages.
    ScreenToClient(&pointer);
    ZoomAround(zoom, pointer);
}

void CDiagramEditor::OnMButtonDown(UINT flags, CPoint point)
{
    if (m_panning) {
        SetPanning(false);
    } else {
        SCROLLINFO horizontal;
        SCROLLINFO vertical;
        if (GetScrollInfo(SB_HORZ, &horizontal, SIF_ALL) || GetScrollInfo(SB_VERT, &vertical, SIF_ALL)) {
            SetPanAnchor(point.x, point.y);
            SetPanning(true);
        }
    }
    CWnd::OnMButtonDown(flags, point);
    Redraw();
}

void CDiagramEditor::OnTimer(UINT_PTR id)
{
    if (id != m_timerId) {
        CWnd::OnTimer(id);
        return;
    }
    // Stopped here and started again after the repaint, so the next period counts from the end of
    // this tick's work.
    KillTimer(m_timerId);
    const CPoint pointer = CurrentPointer();
    // Within 15 pixels of the anchor an axis stands still; each further 16 pixels add one unit a tick.
    const int kx = (pointer.x - m_panAnchor.x) / kPanStepDistance;
    // Both directions behave alike: 40 pixels past the anchor give 2, 40 before it give -2.
    const int ky = (pointer.y - m_panAnchor.y) / kPanStepDistance;
    SetHScroll(GetScrollPosition(SB_HORZ) + kx);
    SetVScroll(GetScrollPosition(SB_VERT) + ky);
    Redraw();
    m_timerId = SetTimer(m_timerId, kPanPeriodMs);
    CWnd::OnTimer(id);
}

void CDiagramEditor::OnKillFocus(CWnd* newWindow)
{
    if (m_panning)
        SetPanning(false);
    CWnd::OnKillFocus(newWindow);
}
