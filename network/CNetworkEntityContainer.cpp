#include "network/CNetworkEntityContainer.h"

#include <algorithm>

#include "model/HeapSize.h"
#include "network/CNetworkSymbol.h"
#include "network/UniqueName.h"

namespace {

std::size_t LinkListBytes(const NetworkLinkList& links)
{
    std::size_t bytes = HeapSize::Block(links.capacity() * sizeof(void*));
    for (const auto& link : links)
        bytes += HeapSize::Block(sizeof(CNetworkLink)) + HeapSize::Of(link->m_from) + HeapSize::Of(link->m_to) +
                 HeapSize::Of(link->m_label);
    return bytes;
}

NetworkLinkList CloneLinks(const NetworkLinkList& links)
{
    NetworkLinkList copies;
    copies.reserve(links.size());
    for (const auto& link : links)
        copies.push_back(link->Clone());
    return copies;
}

bool Joins(const CNetworkLink& link, const CString& a, const CString& b)
{
    return (link.m_from == a && link.m_to == b) || (link.m_from == b && link.m_to == a);
}

}

void CNetworkEntityContainer::RemoveAt(int index)
{
    CDiagramEntity* entity = GetAt(index);
    if (!entity)
        return;
    CString name = entity->GetName();
    CDiagramEntityContainer::RemoveAt(index);
    std::erase_if(m_links, [&](const auto& link) { return link->m_from == name || link->m_to == name; });
}

void CNetworkEntityContainer::Snapshot()
{
    CDiagramEntityContainer::Snapshot();
    // The base may have made no snapshot at all; the link lists follow the object snapshots.
    if (GetUndoCount() > static_cast<int>(m_linkUndo.size())) {
        m_linkUndo.push_back(CloneLinks(m_links));
        AddToNewestUndo(LinkListBytes(m_linkUndo.back()));
    }
}

void CNetworkEntityContainer::Undo()
{
    CDiagramEntityContainer::Undo();
    if (m_linkUndo.empty())
        return;
    m_links = std::move(m_linkUndo.back());
    m_linkUndo.pop_back();
}

void CNetworkEntityContainer::ClearUndo()
{
    CDiagramEntityContainer::ClearUndo();
    m_linkUndo.clear();
}

void CNetworkEntityContainer::RemoveOldestUndo()
{
    CDiagramEntityContainer::RemoveOldestUndo();
    if (!m_linkUndo.empty())
        m_linkUndo.erase(m_linkUndo.begin());
}

void CNetworkEntityContainer::Duplicate(CDiagramEntity* entity)
{
    int before = GetSize();
    CDiagramEntityContainer::Duplicate(entity);
    if (GetSize() > before)
        GetAt(GetSize() - 1)->SetName(NewUniqueName());
}

CNetworkLink* CNetworkEntityContainer::GetLinkAt(int index) const
{
    return index >= 0 && index < GetLinkCount() ? m_links[static_cast<std::size_t>(index)].get() : nullptr;
}

void CNetworkEntityContainer::AddLink(std::unique_ptr<CNetworkLink> link)
{
    if (link)
        m_links.push_back(std::move(link));
}

bool CNetworkEntityContainer::CreateLink(const CNetworkSymbol* from, const CNetworkSymbol* to)
{
    if (!from || !to || !CanLink())
        return false;
    m_links.push_back(std::make_unique<CNetworkLink>(from->GetName(), to->GetName()));
    SetModified(true);
    return true;
}

void CNetworkEntityContainer::DeleteLink(const CNetworkLink* link)
{
    auto it = std::find_if(m_links.rbegin(), m_links.rend(), [&](const auto& held) { return held.get() == link; });
    if (it == m_links.rend())
        return;
    m_links.erase(std::next(it).base());
    SetModified(true);
}

void CNetworkEntityContainer::SetLinkLabel(const CNetworkLink* link, const CString& label)
{
    auto it = std::find_if(m_links.begin(), m_links.end(), [&](const auto& held) { return held.get() == link; });
    if (it == m_links.end() || (*it)->m_label == label)
        return;
    // A new object, not a change in place: whatever holds the old link keeps what it held.
    std::unique_ptr<CNetworkLink> labelled = (*it)->Clone();
    labelled->m_label = label;
    *it = std::move(labelled);
    SetModified(true);
}

CNetworkLink* CNetworkEntityContainer::FindLink(const CNetworkSymbol* a, const CNetworkSymbol* b) const
{
    if (!a || !b)
        return nullptr;
    CString nameA = a->GetName();
    CString nameB = b->GetName();
    for (const auto& link : m_links)
        if (Joins(*link, nameA, nameB))
            return link.get();
    return nullptr;
}

int CNetworkEntityContainer::GetSelectedSymbolCount() const
{
    int count = 0;
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i)
        if (entity->IsSelected() && dynamic_cast<CNetworkSymbol*>(entity))
            ++count;
    return count;
}

std::pair<CNetworkSymbol*, CNetworkSymbol*> CNetworkEntityContainer::GetSelectedPair() const
{
    CNetworkSymbol* selected[3] = {};
    int count = 0;
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) {
        auto* symbol = dynamic_cast<CNetworkSymbol*>(entity);
        if (symbol && symbol->IsSelected()) {
            selected[count++] = symbol;
            if (count == 3)
                break;
        }
    }
    if (count != 2)
        return {nullptr, nullptr};
    return {selected[0], selected[1]};
}

CNetworkSymbol* CNetworkEntityContainer::GetFirstSelectedSymbol() const { return GetSelectedPair().first; }

CNetworkSymbol* CNetworkEntityContainer::GetSecondSelectedSymbol() const { return GetSelectedPair().second; }

CNetworkSymbol* CNetworkEntityContainer::GetSelectedLinkFrom() const
{
    auto [first, second] = GetSelectedPair();
    const CNetworkLink* link = FindLink(first, second);
    if (!link)
        return nullptr;
    return first->GetName() == link->m_from ? first : second;
}

CNetworkSymbol* CNetworkEntityContainer::GetSelectedLinkTo() const
{
    auto [first, second] = GetSelectedPair();
    const CNetworkLink* link = FindLink(first, second);
    if (!link)
        return nullptr;
    return first->GetName() == link->m_from ? second : first;
}

bool CNetworkEntityContainer::CanLink() const
{
    auto [first, second] = GetSelectedPair();
    return first && !FindLink(first, second);
}

bool CNetworkEntityContainer::CanBreakLink() const
{
    auto [first, second] = GetSelectedPair();
    return FindLink(first, second) != nullptr;
}
