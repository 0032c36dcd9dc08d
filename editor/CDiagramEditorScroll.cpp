// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll bars, scrolling, the conversions between window pixels and paper units, grid snapping.

#include <algorithm>

#include "editor/CDiagramEditor.h"
#include "editor/CanvasGeometry.h"

using CanvasGeometry::Round;

// Keeps the scroll bars in step with the zoomed paper and converts between window pixels and paper
// units. The scroll position has no member of its own: it lives in the bars, SetHScroll and
// SetVScroll write it, and GetScrollPosition reads it back for each conversion. SetupScrollbars
// must therefore run when the window's size changes, as OnSize sees to, so that the range fits
// before anyone scrolls. Bar messages, ScrollBy and AutoScroll all end in the same two setters.
void CDiagramEditor::SetupScrollbars()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const CSize paper = GetZoomedPaperSize();
    const bool needH = paper.cx > client.right;
    const bool needV = paper.cy > client.bottom;
    const DWORD style = GetStyle();
    // Just the style bits that differ are collected. ModifyStyle leads back here through OnSize,
    // so changing the style each time would never come to rest. The second pass also notices when
    // one new bar takes so much room that the other is needed.
    DWORD add = 0;
    DWORD remove = 0;
    if (needH && !(style & WS_HSCROLL))
        add |= WS_HSCROLL;
    if (!needH && (style & WS_HSCROLL))
        remove |= WS_HSCROLL;
    if (needV && !(style & WS_VSCROLL))
        add |= WS_VSCROLL;
    if (!needV && (style & WS_VSCROLL))
        remove |= WS_VSCROLL;

    SCROLLINFO horizontal;
    horizontal.fMask = SIF_RANGE | SIF_PAGE;
    // A range of 0 when the paper fits is what ScrollByWheel reads as nothing to scroll. Otherwise
    // the range is 0 to paper.cx, which is paper.cx + 1 positions, as many as OnPaint's paper
    // rectangle has pixels.
    horizontal.nMax = needH ? paper.cx : 0;
    horizontal.nPage = needH ? static_cast<UINT>(client.right) : 0;
    SetScrollInfo(SB_HORZ, &horizontal, true);
    SCROLLINFO vertical;
    vertical.fMask = SIF_RANGE | SIF_PAGE;
    vertical.nMax = needV ? paper.cy : 0;
    vertical.nPage = needV ? static_cast<UINT>(client.bottom) : 0;
    SetScrollInfo(SB_VERT, &vertical, true);

    // The new client area comes back through OnSize, which sets the bars up again.
    if (add || remove)
        ModifyStyle(remove, add, SWP_FRAMECHANGED);
}

void CDiagramEditor::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    SetupScrollbars();
}

void CDiagramEditor::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    OnScroll(SB_HORZ, code, pos);
    CWnd::OnHScroll(code, pos, bar);
}

void CDiagramEditor::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    OnScroll(SB_VERT, code, pos);
    CWnd::OnVScroll(code, pos, bar);
}

// Serves both bars, since the left and right codes have the same values as the up and down ones. A
// line is one pixel and a page the client's width or height; an unlisted code, such as the end of
// scrolling, keeps the position.
void CDiagramEditor::OnScroll(int bar, UINT code, UINT pos)
{
    SCROLLINFO info;
    GetScrollInfo(bar, &info, SIF_ALL);
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP: position = position - 1 > info.nMin ? position - 1 : info.nMin; break;
    case SB_LINEDOWN: position = position + 1 < info.nMax ? position + 1 : info.nMax; break;
    case SB_PAGEUP: position = position - page > info.nMin ? position - page : info.nMin; break;
    // Limited to nMax without regard to the page; how far the bar really goes is left to
    // SetScrollInfo.
    case SB_PAGEDOWN: position = position + page < info.nMax ? position + page : info.nMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = static_cast<int>(pos); break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
    }
    if (bar == SB_HORZ)
        SetHScroll(position);
    else
        SetVScroll(position);
    Redraw();
}

// Negative positions become 0. The mask names the position alone, so range and page stay as
// SetupScrollbars left them.
void CDiagramEditor::SetHScroll(int pos)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = std::max(pos, 0);
    SetScrollInfo(SB_HORZ, &info, true);
}

void CDiagramEditor::SetVScroll(int pos)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = std::max(pos, 0);
    SetScrollInfo(SB_VERT, &info, true);
}

int CDiagramEditor::ScrollHorizontal(int n) { return ScrollBy(SB_HORZ, n); }

int CDiagramEditor::ScrollVertical(int n) { return ScrollBy(SB_VERT, n); }

// Returns how far the bar really moved, which may be less than n: from position 4, a request for
// -10 gives -4. It is 0 without a window, without room or without a bar to read.
int CDiagramEditor::ScrollBy(int bar, int n)
{
    if (!GetSafeHwnd())
        return 0;
    CRect client;
    GetClientRect(&client);
    // Room to scroll is judged by the paper in paper units, although the bars are sized for the
    // zoomed paper: at zoom 2 a paper narrower than the window shows a bar that this never moves,
    // as the canvas has always behaved.
    const CSize paper = GetVirtualSize();
    if (bar == SB_HORZ ? client.right >= paper.cx : client.bottom >= paper.cy)
        return 0;
    SCROLLINFO info;
    if (!GetScrollInfo(bar, &info, SIF_POS))
        return 0;
    const int before = info.nPos;
    if (bar == SB_HORZ)
        SetHScroll(before + n);
    else
        SetVScroll(before + n);
    // Read back instead of computed, because the bar may have stopped short of before + n.
    const int after = GetScrollPosition(bar);
    if (after != before)
        Redraw();
    return after - before;
}

CSize CDiagramEditor::AutoScroll(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    CSize scrolled;
    if (point.x > client.right)
        scrolled.cx = ScrollHorizontal(10);
    else if (point.x < 0)
        scrolled.cx = ScrollHorizontal(-10);
    if (point.y > client.bottom)
        scrolled.cy = ScrollVertical(10);
    else if (point.y < 0)
        scrolled.cy = ScrollVertical(-10);
    return scrolled;
}

// Falls back to 0 when the bar cannot be read, so the conversions then treat the paper as
// unscrolled.
int CDiagramEditor::GetScrollPosition(int bar) const
{
    SCROLLINFO info;
    return GetScrollInfo(bar, &info, SIF_POS) ? info.nPos : 0;
}

// The bars, the painted paper and its handles all take their size from here, so they agree to the
// pixel after rounding.
CSize CDiagramEditor::GetZoomedPaperSize() const
{
    const CSize paper = GetVirtualSize();
    return CSize(Round(paper.cx * m_zoom), Round(paper.cy * m_zoom));
}

// Normalizes first, so the result has left <= right and top <= bottom even for a rectangle dragged
// backwards. The scroll position counts zoomed pixels: window x 50 at scroll position 150 and zoom
// 2 is paper x 100.
void CDiagramEditor::ScreenToVirtual(CRect& rect) const
{
    rect.NormalizeRect();
    const int h = GetScrollPosition(SB_HORZ);
    const int v = GetScrollPosition(SB_VERT);
    rect.SetRect(CanvasGeometry::WindowToPaper(rect.left, h, m_zoom), CanvasGeometry::WindowToPaper(rect.top, v, m_zoom),
                 CanvasGeometry::WindowToPaper(rect.right, h, m_zoom),
                 CanvasGeometry::WindowToPaper(rect.bottom, v, m_zoom));
}

void CDiagramEditor::ScreenToVirtual(CPoint& point) const
{
    point = CPoint(CanvasGeometry::WindowToPaper(point.x, GetScrollPosition(SB_HORZ), m_zoom),
                   CanvasGeometry::WindowToPaper(point.y, GetScrollPosition(SB_VERT), m_zoom));
}

// The way back from ScreenToVirtual, also normalized. Below zoom 1 several paper units share a
// pixel, so going there and back need not give the same numbers.
void CDiagramEditor::VirtualToScreen(CRect& rect) const
{
    rect.NormalizeRect();
    const int h = GetScrollPosition(SB_HORZ);
    const int v = GetScrollPosition(SB_VERT);
    rect.SetRect(CanvasGeometry::PaperToWindow(rect.left, m_zoom, h), CanvasGeometry::PaperToWindow(rect.top, m_zoom, v),
                 CanvasGeometry::PaperToWindow(rect.right, m_zoom, h),
                 CanvasGeometry::PaperToWindow(rect.bottom, m_zoom, v));
}

// Leaves the scroll position out: the result is in the zoomed paper pixels that the drawing layers
// use, not in window pixels.
void CDiagramEditor::VirtualToZoomed(CPoint& point) const
{
    point = CPoint(CanvasGeometry::PaperToZoomed(point.x, m_zoom), CanvasGeometry::PaperToZoomed(point.y, m_zoom));
}

// Snaps whether or not m_snapToGrid is set; callers test that first. Width and height of a cell
// are separate, so cells need not be square.
int CDiagramEditor::SnapX(int x) const { return CanvasGeometry::Snap(x, m_gridSize.cx); }

int CDiagramEditor::SnapY(int y) const { return CanvasGeometry::Snap(y, m_gridSize.cy); }
