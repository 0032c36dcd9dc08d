// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkEditor.h"

#include <algorithm>
#include <vector>

#include "editor/CanvasGeometry.h"
#include "editor/EditorConstants.h"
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
        for (const auto& [from, to] : map->GetLinksNear(visible, zoom)) {
            const CPoint start = Zoomed(from->GetLinkPoint(), zoom);
            const CPoint end = Zoomed(to->GetLinkPoint(), zoom);
            if (!CanvasGeometry::MayShow(CRect(start, end), 1, visible))
                continue;
            dc->MoveTo(start);
            dc->LineTo(end);
        }
        // After every line, so that no line crosses a label.
        DrawLabels(dc, *map, zoom);
    }
    CDiagramEditor::DrawObjects(dc, zoom);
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
    for (const auto& [link, ends] : labels) {
        const CPoint centre =
            LinkGeometry::LabelCentre(Zoomed(ends.first->GetLinkPoint(), zoom), Zoomed(ends.second->GetLinkPoint(), zoom));
        // A space on either side keeps the line off the first and the last letter.
        const CString shown = " " + link->m_label + " ";
        const CRect box = LinkGeometry::LabelBox(centre, shown.size(), height);
        if (CanvasGeometry::MayShow(box, GLYPH_OVERHANG, visible))
            dc->DrawText(shown, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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

int CNetworkEditor::GetWaitingPicture() const
{
    const auto* symbol = dynamic_cast<const CNetworkSymbol*>(GetPlacingEntity());
    return GetInteractionMode() == MODE_PLACING && symbol ? symbol->GetSymbol() : -1;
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
    CPoint paper = point;
    ScreenToVirtual(paper);
    for (int i = 0; CDiagramEntity* entity = map->GetAt(i); ++i)
        if (entity->HitTest(paper) != HIT_NONE)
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

void CNetworkEditor::EditLinkLabel(const CNetworkLink* link)
{
    CNetworkEntityContainer* map = GetNetworkContainer();
    if (!map || !link)
        return;
    CLinkLabelDialog dialog(this);
    dialog.SetLabel(link->m_label);
    const bool applied = dialog.DoModal() == IDOK;
    SetFocus();
    // The map may have changed while the dialog was open; a link gone meanwhile is left alone.
    const auto& links = map->GetLinks();
    const bool present = std::any_of(links.begin(), links.end(), [&](const auto& held) { return held.get() == link; });
    if (!applied || !present || dialog.GetLabel() == link->m_label)
        return;
    map->Snapshot();
    map->SetLinkLabel(link, dialog.GetLabel());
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
