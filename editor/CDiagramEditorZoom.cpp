// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom commands: stepping through the zoom levels, fitting the paper or the selection into
// the window, and zooming around a point.

#include <algorithm>

#include "editor/CDiagramEditor.h"
#include "editor/CanvasGeometry.h"
#include "editor/ZoomLevels.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"

using CanvasGeometry::Round;

void CDiagramEditor::ZoomIn() { ZoomAround(ZoomLevels::Above(m_zoom, m_zoomMin, m_zoomMax), ClientCentre()); }

void CDiagramEditor::ZoomOut() { ZoomAround(ZoomLevels::Below(m_zoom, m_zoomMin, m_zoomMax), ClientCentre()); }

void CDiagramEditor::ZoomActualSize() { ZoomAround(1.0, ClientCentre()); }

void CDiagramEditor::ZoomToFit()
{
    const CSize paper = GetVirtualSize();
    const CSize extent = GetObjectsExtent();
    const CSize content(std::max(paper.cx, extent.cx), std::max(paper.cy, extent.cy));
    // The scroll bars go once the content fits, and the client area grows by them: a second
    // pass fits the content into that.
    for (int pass = 0; pass < 2; ++pass) {
        CRect client;
        GetClientRect(&client);
        // A window without a client area (minimized, not yet laid out) has nothing to fit into.
        if (client.IsRectEmpty())
            return;
        const double zoom = ZoomLevels::ToFit(content, CSize(client.right, client.bottom));
        if (pass > 0 && zoom == m_zoom)
            break;
        SetZoom(zoom);
    }
    CentreOn(content.cx / 2.0, content.cy / 2.0);
}

void CDiagramEditor::ZoomToSelection()
{
    if (!m_container)
        return;
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; const CDiagramEntity* object = m_container->GetAt(i); ++i) {
        if (!object->IsSelected())
            continue;
        // An object's edges may be given in either order.
        const double l = std::min(object->GetLeft(), object->GetRight());
        const double r = std::max(object->GetLeft(), object->GetRight());
        const double t = std::min(object->GetTop(), object->GetBottom());
        const double b = std::max(object->GetTop(), object->GetBottom());
        left = any ? std::min(left, l) : l;
        top = any ? std::min(top, t) : t;
        right = any ? std::max(right, r) : r;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    if (!any)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    SetZoom(ZoomLevels::ToFit(CSize(Round(right - left), Round(bottom - top)), CSize(client.right, client.bottom)));
    CentreOn((left + right) / 2.0, (top + bottom) / 2.0);
}

void CDiagramEditor::ZoomAround(double zoom, CPoint windowPoint)
{
    const double paperX = PaperX(windowPoint.x);
    const double paperY = PaperY(windowPoint.y);
    SetZoom(zoom);
    // The scroll bars may have come or gone with the new zoom: the point keeps its place in
    // the client area as it is now.
    SetHScroll(Round(paperX * m_zoom - windowPoint.x));
    SetVScroll(Round(paperY * m_zoom - windowPoint.y));
    Redraw();
}

void CDiagramEditor::CentreOn(double paperX, double paperY)
{
    const CPoint centre = ClientCentre();
    SetHScroll(Round(paperX * m_zoom - centre.x));
    SetVScroll(Round(paperY * m_zoom - centre.y));
    Redraw();
}

double CDiagramEditor::PaperX(int windowX) const
{
    return (windowX + GetScrollPosition(SB_HORZ)) / CanvasGeometry::Divisor(m_zoom);
}

double CDiagramEditor::PaperY(int windowY) const
{
    return (windowY + GetScrollPosition(SB_VERT)) / CanvasGeometry::Divisor(m_zoom);
}

CPoint CDiagramEditor::ClientCentre() const
{
    CRect client;
    GetClientRect(&client);
    return CPoint(client.right / 2, client.bottom / 2);
}
