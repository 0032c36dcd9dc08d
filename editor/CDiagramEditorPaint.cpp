// SPDX-License-Identifier: GPL-3.0-or-later
// Painting through one off-screen bitmap, layer by layer, and printing.

#include <algorithm>
#include <initializer_list>

#include "editor/CDiagramEditor.h"
#include "editor/CanvasGeometry.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/DiagramConstants.h"
#include "model/EntityGeometry.h"
#include "platform/CDC.h"
#include "platform/CPaintDC.h"

using CanvasGeometry::Round;

namespace {

// An object paints within its zoomed rectangle, its handles reach half a handle beyond it, and
// the glyphs of a title may stand out of their box by a pixel.
constexpr int kGlyphOverhang = 2;

// Builds each view of the diagram in an off-screen bitmap and copies it to the window in one step.
// OnPaint shifts the bitmap's origin to the scroll position, so Draw and the layers below it work
// in zoomed paper pixels and need not know about scrolling, except for the pan anchor. Print and
// PrintUnchanged reuse the background and object layers with the caller's zoom and leave out grid,
// margins and handles. DrawObjects asks the container for nearby objects, MayShow drops those that
// cannot be seen, and DrawObject picks the screen or print form by m_printingUnchanged.
bool MayShow(const CDiagramEntity& object, double zoom, const CRect& visible)
{
    const CSize handle = object.GetHandleSize();
    // A handle of 8 by 8 gives a margin of 8 + 2 = 10 pixels, more than the half handle that can
    // stick out.
    return CanvasGeometry::MayShow(object.GetPaintedRect(zoom), std::max(handle.cx, handle.cy) + kGlyphOverhang, visible);
}

}

void CDiagramEditor::OnPaint()
{
    CPaintDC paint(this);
    CDC* dc = paint.GetDC();
    CRect client;
    GetClientRect(&client);
    // An empty client area has no bitmap to paint into.
    if (!dc || client.IsRectEmpty())
        return;
    const int h = GetScrollPosition(SB_HORZ);
    const int v = GetScrollPosition(SB_VERT);
    // The rectangle made from this size is one pixel larger each way, which leaves room for a grid
    // line lying exactly on the right or bottom edge.
    const CSize paper = GetZoomedPaperSize();
    // Wide arithmetic: a paper read from a file may be as large as an int.
    const CRect paperRect(0, 0, ClampToInt(paper.cx + 1LL), ClampToInt(paper.cy + 1LL));

    std::unique_ptr<CDC> buffer = dc->CreateCompatibleDC();
    CBitmap bitmap;
    if (!buffer || !bitmap.CreateCompatibleBitmap(dc, client.right, client.bottom))
        return;
    // Kept so that it can be selected again at the end: a bitmap must not be deleted while a
    // device context holds it.
    const CBitmap previous = buffer->SelectObject(bitmap);
    EraseBackground(buffer.get(), client);
    // Comes after EraseBackground, which fills the client rectangle from 0, 0. From here on, with
    // h at 100, x 130 lands on bitmap column 30; the copy below therefore starts at h, v as well.
    buffer->SetWindowOrg(h, v);
    Draw(buffer.get(), paperRect);
    dc->BitBlt(0, 0, client.right, client.bottom, buffer.get(), h, v, SRCCOPY);
    buffer->SelectObject(previous);
    bitmap.DeleteObject();
}

// Reports the background as erased, because OnPaint fills the whole client area itself; erasing
// here first would flicker.
bool CDiagramEditor::OnEraseBkgnd(CDC*) { return true; }

// The order is the stacking: the grid and margins lie under the objects, the paper handles and the
// pan anchor above them.
void CDiagramEditor::Draw(CDC* dc, CRect rect)
{
    const double zoom = GetZoom();
    DrawBackground(dc, rect, zoom);
    if (m_gridVisible)
        DrawGrid(dc, rect, zoom);
    if (m_marginsVisible)
        DrawMargins(dc, rect, zoom);
    DrawObjects(dc, zoom);
    if (m_paperResizable && m_paperHandlesShown)
        DrawPaperHandles(dc);
    if (IsPanning())
        DrawPanAnchor(dc);
}

// Clears the selection first, so the objects print without its marks; the selection is not put
// back afterwards.
void CDiagramEditor::Print(CDC* dc, CRect rect, double zoom)
{
    UnselectAll();
    DrawBackground(dc, rect, zoom);
    DrawObjects(dc, zoom);
}

// Leaves the selection alone and has the objects draw through PrintScaled instead. The flag must
// be down again afterwards, since OnPaint goes through the same DrawObject.
void CDiagramEditor::PrintUnchanged(CDC* dc, CRect rect, double zoom)
{
    m_printingUnchanged = true;
    DrawBackground(dc, rect, zoom);
    DrawObjects(dc, zoom);
    m_printingUnchanged = false;
}

void CDiagramEditor::EraseBackground(CDC* dc, CRect rect) { dc->FillSolidRect(rect, m_nonClientColor); }

void CDiagramEditor::DrawBackground(CDC* dc, CRect rect, double) { dc->FillSolidRect(rect, m_bgColor); }

void CDiagramEditor::DrawGrid(CDC* dc, CRect rect, double zoom)
{
    CPen pen;
    pen.CreatePen(GetGridPenStyle(), 1, GetGridColor());
    dc->SelectObject(pen);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const CSize paper = GetVirtualSize();
    const CSize grid = GetGridSize();
    // Whole cells only: a paper 105 wide with cells of 10 has 10 columns and 11 lines, from 0 to
    // 100. Neither cell size may be zero.
    const int columns = paper.cx / grid.cx;
    const int rows = paper.cy / grid.cy;
    for (int i = 0; i <= columns; ++i) {
        const int x = Round(static_cast<double>(i) * grid.cx * zoom);
        dc->MoveTo(x, 0);
        dc->LineTo(x, height);
    }
    for (int j = 0; j <= rows; ++j) {
        const int y = Round(static_cast<double>(j) * grid.cy * zoom);
        dc->MoveTo(0, y);
        dc->LineTo(width, y);
    }
    // The pen has to be out of the device context before it is deleted.
    dc->SelectStockObject(BLACK_PEN);
    pen.DeleteObject();
}

void CDiagramEditor::DrawMargins(CDC* dc, CRect rect, double zoom)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, m_marginColor);
    dc->SelectObject(pen);
    const int left = rect.left + Round(m_marginLeft * zoom);
    const int top = rect.top + Round(m_marginTop * zoom);
    // The rectangle ends one past its last pixel, hence the 1: a paper 800 wide comes in as 801,
    // and a margin of 50 at zoom 1 gives 750.
    const int right = rect.right - Round(m_marginRight * zoom) - 1;
    const int bottom = rect.bottom - Round(m_marginBottom * zoom) - 1;
    if (m_marginLeft != 0) {
        dc->MoveTo(left, top);
        dc->LineTo(left, bottom);
    }
    if (m_marginRight != 0) {
        dc->MoveTo(right, top);
        dc->LineTo(right, bottom);
    }
    if (m_marginTop != 0) {
        dc->MoveTo(left, top);
        dc->LineTo(right, top);
    }
    if (m_marginBottom != 0) {
        dc->MoveTo(left, bottom);
        dc->LineTo(right, bottom);
    }
    dc->SelectStockObject(BLACK_PEN);
    pen.DeleteObject();
}

void CDiagramEditor::DrawObjects(CDC* dc, double zoom)
{
    if (!m_container)
        return;
    // Objects wholly outside the surface's clip box change no pixel; skipping them keeps a paint
    // as fast as what it shows, whatever the size of the diagram.
    const CRect visible = dc->GetClipBox();
    // Drawn in the order the container returns, so later objects cover earlier ones; ClickObject
    // walks the same order backwards.
    for (CDiagramEntity* object : m_container->GetObjectsNear(visible, zoom)) {
        if (MayShow(*object, zoom, visible))
            DrawObject(dc, *object, zoom);
    }
}

void CDiagramEditor::DrawObject(CDC* dc, CDiagramEntity& object, double zoom)
{
    if (m_printingUnchanged)
        object.PrintScaled(dc, zoom);
    else
        object.PaintScaled(dc, zoom);
}

// The paper's size is zoomed but the handle size is passed as it is.
CRect CDiagramEditor::GetPaperHandleRect(int code)
{
    const CSize paper = GetZoomedPaperSize();
    return CanvasGeometry::PaperHandleRect(code, paper.cx, paper.cy, m_paperHandleSize);
}

void CDiagramEditor::DrawPaperHandles(CDC* dc)
{
    dc->SelectStockObject(BLACK_BRUSH);
    for (int code : {HIT_TOPLEFT, HIT_TOPMIDDLE, HIT_TOPRIGHT, HIT_BOTTOMLEFT, HIT_BOTTOMMIDDLE, HIT_BOTTOMRIGHT,
                     HIT_RIGHTMIDDLE, HIT_LEFTMIDDLE})
        dc->Rectangle(GetPaperHandleRect(code));
}

void CDiagramEditor::DrawPanAnchor(CDC* dc)
{
    const int h = GetScrollPosition(SB_HORZ);
    const int v = GetScrollPosition(SB_VERT);
    dc->SelectStockObject(WHITE_BRUSH);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, RGB(128, 128, 128));
    dc->SelectObject(pen);
    // The anchor is a window point; the surface's origin is at the scroll position.
    const CPoint centre = GetPanAnchor() + CPoint(h, v);
    // The radius of 16 equals kPanStepDistance, so on either axis scrolling begins where the
    // pointer reaches the circle's edge.
    CRect mark(centre.x - 16, centre.y - 16, centre.x + 16, centre.y + 16);
    dc->Ellipse(mark);
    // Takes 12 from each side of the 32 pixel square and leaves a dot 8 pixels wide.
    mark.DeflateRect(12, 12);
    dc->SelectStockObject(LTGRAY_BRUSH);
    dc->Ellipse(mark);
    dc->SelectStockObject(BLACK_PEN);
    pen.DeleteObject();
}
