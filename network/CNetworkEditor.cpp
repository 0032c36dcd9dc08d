// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "editor/CanvasGeometry.h"
#include "editor/EditorConstants.h"
#include "model/EntityGeometry.h"
#include "model/DiagramConstants.h"
#include "network/CLinkLabelDialog.h"
#include "network/CNetworkEditorMenu.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/DrawingArea.h"
#include "network/LabelPlacement.h"
#include "network/LinkGeometry.h"
#include "network/NetworkConstants.h"
#include "network/TitleFont.h"
#include "platform/CDC.h"

namespace {

// Draws a network map, with the link lines first, their labels next and the objects on top, and
// turns clicks and menu commands into changes of its links. The selected link is kept as the names
// of its two symbols and looked up at each use, so a link that has gone reads as no selection. An
// edit of a link takes a Snapshot before the change, for undo, and repaints after it. Link points
// are stored unzoomed: they go through Zoomed for drawing and through VirtualToScreen for
// comparison with the mouse.
constexpr COLORREF PAPER_COLOR = RGB(230, 230, 230);
// How far from a line, in window pixels, a click still means that link.
constexpr double LINK_HIT_DISTANCE = 6.0;
// The selected link: a wider line in the desktop's usual highlight colour.
constexpr COLORREF SELECTED_LINK_COLOR = RGB(0, 120, 215);
constexpr int SELECTED_LINK_WIDTH = 3;
// The glyphs of a label may stand out of their box by a pixel or two, as a title's do.
constexpr int GLYPH_OVERHANG = 2;

// Rounds after scaling, so a link point falls on the same pixel for its line, its highlight and
// its labels: x = 30 at zoom 0.33 gives 9.9, hence 10.
CPoint Zoomed(CPoint point, double zoom) { return CPoint(RoundToInt(point.x * zoom), RoundToInt(point.y * zoom)); }

}

CNetworkEditor::CNetworkEditor()
{
    ShowGrid(false);
    SetSnapToGrid(false);
    SetBackgroundColor(PAPER_COLOR);
    SetRestraints(RESTRAINT_PAPER);
    SetPopupMenu(std::make_unique<CNetworkEditorMenu>());
}

void CNetworkEditor::DrawObjects(CDC* dc, double zoom)
{
    dc->SelectStockObject(BLACK_PEN);
    if (const CNetworkEntityContainer* map = GetNetworkContainer()) {
        // A line changes only pixels between its end points.
        const CRect visible = dc->GetClipBox();
        // Collected first and handed over in one call, which suffices because all the lines share
        // the black pen.
        std::vector<std::pair<CPoint, CPoint>> lines;
        for (const auto& [from, to] : map->GetLinksNear(visible, zoom)) {
            const CPoint start = Zoomed(from->GetLinkPoint(), zoom);
            const CPoint end = Zoomed(to->GetLinkPoint(), zoom);
            if (CanvasGeometry::MayShow(CRect(start, end), 1, visible))
                lines.emplace_back(start, end);
        }
        dc->DrawLines(lines);
        if (const CNetworkLink* selected = GetSelectedLink()) {
            CPen pen;
            pen.CreatePen(PS_SOLID, SELECTED_LINK_WIDTH, SELECTED_LINK_COLOR);
            dc->SelectObject(pen);
            // GetSelectedLink gives a link only after FindSymbol found both names kept for it,
            // which is why the results are used here untested.
            dc->MoveTo(Zoomed(map->FindSymbol(selected->m_from)->GetLinkPoint(), zoom));
            dc->LineTo(Zoomed(map->FindSymbol(selected->m_to)->GetLinkPoint(), zoom));
            // The wide pen must not stay selected: it is local to this block, and drawing goes on
            // after it.
            dc->SelectStockObject(BLACK_PEN);
        }
        // After every line, so that no line crosses a label.
        DrawLabels(dc, *map, zoom);
    }
    // The objects come last, so that they are painted over the lines and labels beneath them.
    CDiagramEditor::DrawObjects(dc, zoom);
}

void CNetworkEditor::DrawObject(CDC* dc, CDiagramEntity& object, double zoom)
{
    CDiagramEditor::DrawObject(dc, object, zoom);
    if (!m_options.showAddresses)
        return;
    // Objects of other classes have no address line. The selected look is left out while
    // IsPrintingUnchanged holds, even for a selected symbol.
    if (const auto* symbol = dynamic_cast<const CNetworkSymbol*>(&object))
        symbol->DrawAddressLine(dc, zoom, symbol->IsSelected() && !IsPrintingUnchanged());
}

void CNetworkEditor::SetShowPortLabels(bool show)
{
    // Starts from a copy of the current options, so the other switches keep their values.
    MapDrawOptions options = m_options;
    options.showPortLabels = show;
    SetDrawOptions(options);
}

void CNetworkEditor::SetShowAddresses(bool show)
{
    MapDrawOptions options = m_options;
    options.showAddresses = show;
    SetDrawOptions(options);
}

void CNetworkEditor::SetDrawOptions(const MapDrawOptions& options)
{
    // Setting the options already in force costs no repaint.
    if (options == m_options)
        return;
    m_options = options;
    Redraw();
}

void CNetworkEditor::DrawLabels(CDC* dc, const CNetworkEntityContainer& map, double zoom) const
{
    const int height = TitleFontHeight(zoom);
    // Text below one pixel shows nothing, as titles show nothing.
    if (height < 1)
        return;
    const std::vector<LabelledLink> labels = map.GetLabelledLinks();
    if (labels.empty())
        return;
    const CRect visible = dc->GetClipBox();
    // Every middle label is placed, seen or not, so that scrolling never moves one.
    std::vector<LabelPlacement::Label> lines;
    // What the labels must avoid, in zoomed pixels; an object near several links is entered once
    // for each.
    std::vector<CRect> symbols;
    for (const auto& [link, ends] : labels) {
        if (link->m_label.empty())
            continue;
        const CPoint start = Zoomed(ends.first->GetLinkPoint(), zoom);
        const CPoint end = Zoomed(ends.second->GetLinkPoint(), zoom);
        // The 2 stands for the spaces that draw puts around the text: a label of 4 characters is
        // measured as 6, the same length its box gets later.
        const CSize half = LinkGeometry::LabelHalfSize(link->m_label.size() + 2, height);
        lines.push_back({start, end, half});
        CRect reach(start, end);
        // A line may run leftwards or upwards, and inflating a reversed rectangle would shrink it.
        // A line from (100,50) to (40,50) with a half size of 30 by 8 reaches from (10,42) to
        // (130,58), which covers a label centred anywhere on it.
        reach.NormalizeRect();
        reach.InflateRect(half.cx, half.cy);
        for (const CDiagramEntity* object : map.GetObjectsNear(reach, zoom))
            symbols.push_back(ScaleBounds(object->GetLeft(), object->GetTop(), object->GetRight(), object->GetBottom(), zoom));
    }
    const std::vector<CPoint> centres = LabelPlacement::Place(lines, symbols);
    dc->SelectObject(ArialFont(height, FW_NORMAL));
    // The text's opaque background is the box of paper colour that hides the line under it.
    const COLORREF oldBackground = dc->SetBkColor(GetBackgroundColor());
    auto draw = [&](const CString& label, CPoint centre) {
        if (label.empty())
            return;
        // A space on either side keeps the line off the first and the last letter.
        const CString shown = " " + label + " ";
        const CRect box = LinkGeometry::LabelBox(centre, shown.size(), height);
        if (CanvasGeometry::MayShow(box, GLYPH_OVERHANG, visible))
            dc->DrawText(shown, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    // The end labels stand clear of the symbol they belong to.
    auto endCentre = [&](const CString& label, const CNetworkSymbol& at, CPoint start, CPoint end) {
        const CRect symbol = ScaleBounds(at.GetLeft(), at.GetTop(), at.GetRight(), at.GetBottom(), zoom);
        return LinkGeometry::EndLabelCentre(start, end, symbol, LinkGeometry::LabelHalfSize(label.size() + 2, height));
    };
    // Place was given only links with a middle label, so the iterator steps on only for those.
    // With the labels "", "a" and "b", "a" takes the first centre and "b" the second. This test
    // must stay the same as the one in the first loop.
    auto centre = centres.begin();
    for (const auto& [link, ends] : labels) {
        if (!link->m_label.empty())
            draw(link->m_label, *centre++);
        if (!m_options.showPortLabels)
            continue;
        const CPoint start = Zoomed(ends.first->GetLinkPoint(), zoom);
        const CPoint end = Zoomed(ends.second->GetLinkPoint(), zoom);
        draw(link->m_fromEnd, endCentre(link->m_fromEnd, *ends.first, start, end));
        // The points are swapped because EndLabelCentre takes the labelled end first.
        draw(link->m_toEnd, endCentre(link->m_toEnd, *ends.second, end, start));
    }
    dc->SetBkColor(oldBackground);
    // Leaves the stock font selected, not the one that was selected on entry.
    dc->SelectStockObject(DEFAULT_GUI_FONT);
}

CSize CNetworkEditor::GetDrawingExtent() const
{
    const CNetworkEntityContainer* map = GetNetworkContainer();
    if (!map)
        return CDiagramEditor::GetDrawingExtent();
    const CRect area = DrawingArea::Of(*map);
    // The extent runs from the origin, not from the area's left edge: an area from x = 50 to 300
    // gives 300, not 250. An area wholly left of or above the origin gives 0.
    return CSize(std::max(area.right, 0), std::max(area.bottom, 0));
}

bool CNetworkEditor::OnCommand(UINT id)
{
    // A link command counts as handled even when its handler finds nothing to do.
    switch (id) {
    case ID_LINK: OnLink(); return true;
    case ID_BREAK_LINK: OnBreakLink(); return true;
    case ID_LINK_LABEL: OnLinkLabel(); return true;
    default: return CDiagramEditor::OnCommand(id);
    }
}

CNetworkSymbol* CNetworkEditor::FindSymbol(const CString& name) const
{
    if (const CNetworkEntityContainer* map = GetNetworkContainer())
        return map->FindSymbol(name);
    // Any other container has no index: the last object of that name is looked for.
    CDiagramEntity* last = nullptr;
    if (CDiagramEntityContainer* map = GetContainer())
        for (int i = 0; CDiagramEntity* object = map->GetAt(i); ++i)
            if (object->GetName() == name)
                last = object;
    // The cast comes after the search: if the last object of that name is not a network symbol the
    // result is null, even if an earlier one is.
    return dynamic_cast<CNetworkSymbol*>(last);
}

bool CNetworkEditor::CanLink() const
{
    const CNetworkEntityContainer* map = GetNetworkContainer();
    return map && map->CanLink();
}

bool CNetworkEditor::CanBreakLink() const
{
    const CNetworkEntityContainer* map = GetNetworkContainer();
    return map && map->CanBreakLink();
}

void CNetworkEditor::OnLink()
{
    if (!CanLink())
        return;
    // CanLink is true only with a network container, so the map is not null here.
    CNetworkEntityContainer* map = GetNetworkContainer();
    CNetworkSymbol* first = map->GetFirstSelectedSymbol();
    CNetworkSymbol* second = map->GetSecondSelectedSymbol();
    map->Snapshot();
    if (first && second && map->CreateLink(first, second))
        Redraw();
}

void CNetworkEditor::OnBreakLink()
{
    if (!CanBreakLink())
        return;
    CNetworkEntityContainer* map = GetNetworkContainer();
    CNetworkSymbol* from = map->GetSelectedLinkFrom();
    CNetworkSymbol* to = map->GetSelectedLinkTo();
    if (!from || !to)
        return;
    // Looked up before the Snapshot and used after it, so Snapshot must leave the live links where
    // they are.
    const CNetworkLink* link = map->FindLink(from, to);
    map->Snapshot();
    map->DeleteLink(link);
    Redraw();
}

int CNetworkEditor::GetWaitingPicture() const
{
    // Gives -1 when nothing is being placed or when the waiting object is not a network symbol;
    // the cast of a null pointer is null.
    const auto* symbol = dynamic_cast<const CNetworkSymbol*>(GetPlacingEntity());
    return GetInteractionMode() == MODE_PLACING && symbol ? symbol->GetSymbol() : -1;
}

bool CNetworkEditor::CanEditLinkLabel() const { return GetSelectedLink() || CanBreakLink(); }

void CNetworkEditor::OnLinkLabel()
{
    // A link picked by mouse goes before the link between two selected symbols.
    if (const CNetworkLink* selected = GetSelectedLink()) {
        EditLinkLabel(selected);
        return;
    }
    if (!CanEditLinkLabel())
        return;
    // With no selected link, CanEditLinkLabel can only have passed through CanBreakLink, which
    // needs a map.
    const CNetworkEntityContainer* map = GetNetworkContainer();
    EditLinkLabel(map->FindLink(map->GetFirstSelectedSymbol(), map->GetSecondSelectedSymbol()));
}

void CNetworkEditor::OnLButtonDown(UINT flags, CPoint point)
{
    // While a symbol waits to be placed no link is looked for, so a click close to a line still
    // reaches the base class and its placing.
    const CNetworkLink* link = GetInteractionMode() == MODE_PLACING ? nullptr : FindLinkNear(point);
    // Called with null too: a press away from every link drops the link selection.
    SelectLink(link);
    if (!link) {
        CDiagramEditor::OnLButtonDown(flags, point);
        return;
    }
    // Objects must not stay selected beside the link, or DeleteSelected would delete them instead
    // of it.
    UnselectAll();
    SetFocus();
    Redraw();
}

void CNetworkEditor::DeleteSelected()
{
    CNetworkEntityContainer* map = GetNetworkContainer();
    const CNetworkLink* link = GetSelectedLink();
    // Selected objects go first; the link is deleted only when no object is selected.
    if (!map || !link || IsAnyObjectSelected()) {
        CDiagramEditor::DeleteSelected();
        return;
    }
    map->Snapshot();
    map->DeleteLink(link);
    // SelectLink repaints only if the old names still lead to a link, which they may no longer do,
    // so Redraw follows in any case.
    SelectLink(nullptr);
    Redraw();
}

const CNetworkLink* CNetworkEditor::GetSelectedLink() const
{
    const CNetworkEntityContainer* map = GetNetworkContainer();
    // Because the lookup goes by name, a link made again between the same two symbols counts as
    // selected.
    if (!m_linkSelected || !map)
        return nullptr;
    const CNetworkSymbol* from = map->FindSymbol(m_selectedFrom);
    const CNetworkSymbol* to = map->FindSymbol(m_selectedTo);
    return from && to ? map->FindLink(from, to) : nullptr;
}

void CNetworkEditor::SelectLink(const CNetworkLink* link)
{
    // Asked before the names are overwritten, since GetSelectedLink reads them. A click on empty
    // paper with nothing selected thus causes no repaint.
    const bool wasSelected = GetSelectedLink() != nullptr;
    m_linkSelected = link != nullptr;
    m_selectedFrom = link ? link->m_from : CString();
    m_selectedTo = link ? link->m_to : CString();
    if (wasSelected || link)
        Redraw();
}

void CNetworkEditor::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (const CNetworkLink* link = FindLinkNear(point)) {
        EditLinkLabel(link);
        return;
    }
    CDiagramEditor::OnLButtonDblClk(flags, point);
}

CNetworkLink* CNetworkEditor::FindLinkNear(CPoint point) const
{
    const CNetworkEntityContainer* map = GetNetworkContainer();
    if (!map)
        return nullptr;
    // An object covers the lines under it, so a click on it never means a link.
    if (ObjectAt(point))
        return nullptr;
    // VirtualToScreen converts a rectangle in place, so the point travels as one of no size.
    // Measuring in window pixels keeps the hit distance the same at every zoom.
    auto toWindow = [this](CPoint linkPoint) {
        CRect at(linkPoint, linkPoint);
        VirtualToScreen(at);
        return CPoint(at.left, at.top);
    };
    CNetworkLink* nearest = nullptr;
    // Starts at the limit, which itself still counts: a first line exactly 6.0 away is taken
    // through the tie rule, one 6.1 away is not.
    double nearestDistance = LINK_HIT_DISTANCE;
    double nearestLength = 0;
    for (const auto& link : map->GetLinks()) {
        const CNetworkSymbol* from = map->FindSymbol(link->m_from);
        const CNetworkSymbol* to = map->FindSymbol(link->m_to);
        if (!from || !to)
            continue;
        const CPoint start = toWindow(from->GetLinkPoint());
        const CPoint end = toWindow(to->GetLinkPoint());
        const double distance = LinkGeometry::DistanceToSegment(point, start, end);
        const double length = std::hypot(static_cast<double>(end.x) - start.x, static_cast<double>(end.y) - start.y);
        // Of two lines equally near, the shorter: a longer one on the same line would hide it.
        const bool asNearButShorter = distance == nearestDistance && (!nearest || length < nearestLength);
        if (distance < nearestDistance || asNearButShorter) {
            nearest = link.get();
            nearestDistance = distance;
            nearestLength = length;
        }
    }
    return nearest;
}

CNetworkSymbol* CNetworkEditor::SymbolAt(CPoint point) const { return dynamic_cast<CNetworkSymbol*>(ObjectAt(point)); }

CDiagramEntity* CNetworkEditor::ObjectAt(CPoint point) const
{
    const CDiagramEntityContainer* map = GetContainer();
    if (!map)
        return nullptr;
    CPoint paper = point;
    ScreenToVirtual(paper);
    // Goes backwards so that the object drawn last, which lies on top, is hit first. A size of 3
    // tests 2, 1, 0; an empty map tests none.
    for (int i = map->GetSize(); i-- > 0;)
        if (map->GetAt(i)->HitTest(paper) != HIT_NONE)
            return map->GetAt(i);
    return nullptr;
}

void CNetworkEditor::EditLinkLabel(const CNetworkLink* link)
{
    CNetworkEntityContainer* map = GetNetworkContainer();
    if (!map || !link)
        return;
    CLinkLabelDialog dialog(this);
    dialog.SetLabels(LinkLabels::Of(*link));
    const bool applied = dialog.DoModal() == IDOK;
    SetFocus();
    // The map may have changed while the dialog was open; a link gone meanwhile is left alone.
    const auto& links = map->GetLinks();
    // Compares addresses without reading through link, which may be gone by now.
    const bool present = std::any_of(links.begin(), links.end(), [&](const auto& held) { return held.get() == link; });
    // The order matters: link is read only once it is known to be present. Unchanged labels return
    // before the Snapshot, so they leave no empty undo step.
    if (!applied || !present || dialog.GetLabels() == LinkLabels::Of(*link))
        return;
    map->Snapshot();
    map->SetLinkLabels(link, dialog.GetLabels());
    Redraw();
}

CNetworkEntityContainer* CNetworkEditor::GetNetworkContainer() const
{
    // Null both without a container and with one of another kind, so callers must be ready for it.
    return dynamic_cast<CNetworkEntityContainer*>(GetContainer());
}

void CNetworkEditor::Redraw()
{
    // Without a window there is nothing to paint, so the state can be set earlier. RDW_UPDATENOW
    // paints before the call returns.
    if (GetSafeHwnd())
        RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
