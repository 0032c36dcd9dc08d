// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkEditor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/CanvasGeometry.h"
#include "model/EntityGeometry.h"
#include "model/DiagramConstants.h"
#include "network/CLinkLabelDialog.h"
#include "network/CNetworkEditorMenu.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/LinkGeometry.h"
#include "network/NetworkConstants.h"
#include "network/TitleFont.h"
#include "platform/CDC.h"

namespace {

constexpr COLORREF PAPER_COLOR = RGB(230, 230, 230);
// How far from a line, in window pixels, a double-click still means that link.
constexpr double LINK_HIT_DISTANCE = 4.0;
// The glyphs of a label may stand out of their box by a pixel or two, as a title's do.
constexpr int GLYPH_OVERHANG = 2;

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
        std::vector<std::pair<CPoint, CPoint>> lines;
        for (const auto& [from, to] : map->GetLinksNear(visible, zoom)) {
            const CPoint start = Zoomed(from->GetLinkPoint(), zoom);
            const CPoint end = Zoomed(to->GetLinkPoint(), zoom);
            if (CanvasGeometry::MayShow(CRect(start, end), 1, visible))
                lines.emplace_back(start, end);
        }
        dc->DrawLines(lines);
        // After every line, so that no line crosses a label.
        DrawLabels(dc, *map, zoom);
    }
    CDiagramEditor::DrawObjects(dc, zoom);
}

void CNetworkEditor::DrawObject(CDC* dc, CDiagramEntity& object, double zoom)
{
    CDiagramEditor::DrawObject(dc, object, zoom);
    if (!m_options.showAddresses)
        return;
    if (const auto* symbol = dynamic_cast<const CNetworkSymbol*>(&object))
        symbol->DrawAddressLine(dc, zoom, symbol->IsSelected() && !IsPrintingUnchanged());
}

void CNetworkEditor::SetShowPortLabels(bool show)
{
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
    for (const auto& [link, ends] : labels) {
        const CPoint start = Zoomed(ends.first->GetLinkPoint(), zoom);
        const CPoint end = Zoomed(ends.second->GetLinkPoint(), zoom);
        draw(link->m_label, LinkGeometry::LabelCentre(start, end));
        if (!m_options.showPortLabels)
            continue;
        draw(link->m_fromEnd, endCentre(link->m_fromEnd, *ends.first, start, end));
        draw(link->m_toEnd, endCentre(link->m_toEnd, *ends.second, end, start));
    }
    dc->SetBkColor(oldBackground);
    dc->SelectStockObject(DEFAULT_GUI_FONT);
}

bool CNetworkEditor::OnCommand(UINT id)
{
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
    const CNetworkLink* link = map->FindLink(from, to);
    map->Snapshot();
    map->DeleteLink(link);
    Redraw();
}

bool CNetworkEditor::CanEditLinkLabel() const { return CanBreakLink(); }

void CNetworkEditor::OnLinkLabel()
{
    if (!CanEditLinkLabel())
        return;
    const CNetworkEntityContainer* map = GetNetworkContainer();
    EditLinkLabel(map->FindLink(map->GetFirstSelectedSymbol(), map->GetSecondSelectedSymbol()));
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
    if (ObjectAt(point))
        return nullptr;
    auto toWindow = [this](CPoint linkPoint) {
        CRect at(linkPoint, linkPoint);
        VirtualToScreen(at);
        return CPoint(at.left, at.top);
    };
    CNetworkLink* nearest = nullptr;
    double nearestDistance = LINK_HIT_DISTANCE;
    for (const auto& link : map->GetLinks()) {
        const CNetworkSymbol* from = map->FindSymbol(link->m_from);
        const CNetworkSymbol* to = map->FindSymbol(link->m_to);
        if (!from || !to)
            continue;
        const double distance =
            LinkGeometry::DistanceToSegment(point, toWindow(from->GetLinkPoint()), toWindow(to->GetLinkPoint()));
        if (distance <= nearestDistance) {
            nearest = link.get();
            nearestDistance = distance;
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
    const bool present = std::any_of(links.begin(), links.end(), [&](const auto& held) { return held.get() == link; });
    if (!applied || !present || dialog.GetLabels() == LinkLabels::Of(*link))
        return;
    map->Snapshot();
    map->SetLinkLabels(link, dialog.GetLabels());
    Redraw();
}

CNetworkEntityContainer* CNetworkEditor::GetNetworkContainer() const
{
    return dynamic_cast<CNetworkEntityContainer*>(GetContainer());
}

void CNetworkEditor::Redraw()
{
    if (GetSafeHwnd())
        RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
