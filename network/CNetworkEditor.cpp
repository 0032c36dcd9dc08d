#include "network/CNetworkEditor.h"


#include "editor/CanvasGeometry.h"
#include "model/EntityGeometry.h"
#include "network/CNetworkEditorMenu.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "platform/CDC.h"

namespace {

constexpr COLORREF PAPER_COLOR = RGB(230, 230, 230);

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
    }
    CDiagramEditor::DrawObjects(dc, zoom);
}

bool CNetworkEditor::OnCommand(UINT id)
{
    switch (id) {
    case ID_LINK: OnLink(); return true;
    case ID_BREAK_LINK: OnBreakLink(); return true;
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

CNetworkEntityContainer* CNetworkEditor::GetNetworkContainer() const
{
    return dynamic_cast<CNetworkEntityContainer*>(GetContainer());
}

void CNetworkEditor::Redraw()
{
    if (GetSafeHwnd())
        RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
