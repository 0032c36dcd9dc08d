// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include "model/DiagramConstants.h"
#include "model/EntityGeometry.h"
#include "platform/CDC.h"
#include "platform/GdiConstants.h"
#include "platform/WindowSystem.h"

// Hit-tests an object and draws it on screen or on a printer. Hit tests use the object's unscaled
// rectangle, drawing uses its bounds multiplied by the zoom. GetHandleRect serves both, so handles
// are hit by the same rule that places them on screen. Painting and printing share DrawShape, but
// painting alone stores the zoom and adds the handles of a selected object.
bool CDiagramEntity::IntersectsRect(const CRect& rect) const { return RectsOverlap(rect, GetRect()); }

int CDiagramEntity::HitTestInRect(CPoint point, const CRect& rect) const
{
    int result = HIT_NONE;
    if (rect.PtInRect(point))
        result = HIT_BODY;
    // The last match wins: a handle beats the body, a higher code beats a lower one.
    for (int code = HIT_TOPLEFT; code <= HIT_RIGHTMIDDLE; ++code) {
        // Handles are centred on the outline, so a point just outside the body can still hit one.
        // Where all handles of a tiny object overlap, HIT_RIGHTMIDDLE (9) is the result.
        if (GetHandleRect(code, rect).PtInRect(point))
            result = code;
    }
    return result;
}

int CDiagramEntity::HitTest(CPoint point) const { return HitTestInRect(point, GetRect()); }

CRect CDiagramEntity::GetHandleRect(int hitCode, const CRect& rect) const
{
    return HandleRectAround(hitCode, rect, GetHandleSize());
}

HCURSOR CDiagramEntity::GetHandleCursor(int hitCode) const
{
    switch (hitCode) {
    case HIT_BODY: return LoadCursor(IDC_SIZEALL);
    case HIT_TOPLEFT:
    case HIT_BOTTOMRIGHT: return LoadCursor(IDC_SIZENWSE);
    case HIT_TOPMIDDLE:
    case HIT_BOTTOMMIDDLE: return LoadCursor(IDC_SIZENS);
    case HIT_TOPRIGHT:
    case HIT_BOTTOMLEFT: return LoadCursor(IDC_SIZENESW);
    case HIT_LEFTMIDDLE:
    case HIT_RIGHTMIDDLE: return LoadCursor(IDC_SIZEWE);
    default: return 0;
    }
}

void CDiagramEntity::PaintScaled(CDC* dc, double zoom)
{
    // Stored first, so that a subclass's shape can scale its own details.
    SetZoom(zoom);
    const CRect rect = ScaleBounds(GetLeft(), GetTop(), GetRight(), GetBottom(), zoom);
    DrawShape(dc, rect);
    if (IsSelected())
        DrawHandles(dc, rect);
}

// Being const, this leaves the stored zoom alone: a shape that reads it sees the value set last,
// not the one passed here.
void CDiagramEntity::PrintScaled(CDC* dc, double zoom) const
{
    DrawShape(dc, ScaleBounds(GetLeft(), GetTop(), GetRight(), GetBottom(), zoom));
}

CRect CDiagramEntity::GetPaintedRect(double zoom) const
{
    return ScaleBounds(GetLeft(), GetTop(), GetRight(), GetBottom(), zoom);
}

void CDiagramEntity::DrawShape(CDC* dc, const CRect& rect) const
{
    // Selected anew for each shape, since DrawHandles leaves the black brush in the device context
    // and the next object would be filled black.
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    dc->Rectangle(rect);
}

void CDiagramEntity::DrawHandles(CDC* dc, const CRect& rect) const
{
    // The handles are framed with whatever pen the shape left selected.
    dc->SelectStockObject(BLACK_BRUSH);
    for (int code = HIT_TOPLEFT; code <= HIT_RIGHTMIDDLE; ++code)
        dc->Rectangle(GetHandleRect(code, rect));
}
