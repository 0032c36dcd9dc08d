// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkEntityContainer.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "model/HeapSize.h"
#include "network/CNetworkSymbol.h"
#include "network/UniqueName.h"

namespace {

// A link shared with a snapshot must be equal in all it holds, its labels included.
bool SameLink(const CNetworkLink& a, const CNetworkLink& b)
{
    return a.m_from == b.m_from && a.m_to == b.m_to && a.m_label == b.m_label && a.m_fromEnd == b.m_fromEnd &&
           a.m_toEnd == b.m_toEnd;
}

constexpr std::size_t kNoLink = static_cast<std::size_t>(-1);

// For each link of the list `to`, the position of an equal link in the list `from` that it can
// take, or kNoLink. The lists are walked side by side; a link of `from` missing from `to` (a
// deletion) is passed over when an equal one follows within a few places, and a link found
// nowhere near is new.
template <class To, class From>
std::vector<std::size_t> MatchLinks(std::size_t toCount, To to, std::size_t fromCount, From from)
{
    constexpr std::size_t kLookAhead = 16;
    std::vector<std::size_t> match(toCount, kNoLink);
    std::size_t j = 0;
    for (std::size_t i = 0; i < toCount && j < fromCount; ++i) {
        for (std::size_t k = j; k < fromCount && k < j + kLookAhead; ++k) {
            if (SameLink(to(i), from(k))) {
                match[i] = k;
                j = k + 1;
                break;
            }
        }
    }
    return match;
}

// Above this many, deleting the selection rebuilds the index rather than updating it.
constexpr std::size_t kFewRemovals = 64;

bool Joins(const CNetworkLink& link, const CString& a, const CString& b)
{
    return (link.m_from == a && link.m_to == b) || (link.m_from == b && link.m_to == a);
}

}

CNetworkEntityContainer::CNetworkEntityContainer() = default;

CNetworkEntityContainer::~CNetworkEntityContainer()
{
    // The base destructor deletes the objects after the index is gone.
    RemoveAllLinks();
}

void CNetworkEntityContainer::Add(std::unique_ptr<CDiagramEntity> entity)
{
    CDiagramEntity* added = entity.get();
    CDiagramEntityContainer::Add(std::move(entity));
    if (added)
        m_index.Added(added);
}

void CNetworkEntityContainer::RemoveAt(int index)
{
    CDiagramEntity* entity = GetAt(index);
    if (!entity)
        return;
    CString name = entity->GetName();
    m_index.Removing(entity);
    CDiagramEntityContainer::RemoveAt(index);
    if (std::erase_if(m_links, [&](const auto& link) { return link->m_from == name || link->m_to == name; }) > 0)
        LinksReplaced();
}

void CNetworkEntityContainer::RemoveSelected()
{
    const std::vector<CDiagramEntity*> selected = GetSelectedObjects();
    if (selected.empty())
        return;
    std::unordered_set<CString> names;
    for (CDiagramEntity* entity : selected)
        names.insert(entity->GetName());
    // Past a few, building the index anew for what is left costs less than taking each out.
    if (selected.size() > kFewRemovals) {
        m_index.ObjectsReplaced();
    } else {
        for (CDiagramEntity* entity : selected)
            m_index.Removing(entity);
    }
    RemoveObjectsWhere([](const CDiagramEntity& entity) { return entity.IsSelected(); });
    if (std::erase_if(m_links, [&](const auto& link) { return names.contains(link->m_from) || names.contains(link->m_to); }) > 0)
        LinksReplaced();
}

void CNetworkEntityContainer::RemoveAllLinks()
{
    m_links.clear();
    LinksReplaced();
}

void CNetworkEntityContainer::LinksReplaced()
{
    m_linksChanged = true;
    m_index.LinksReplaced();
}

void CNetworkEntityContainer::LinkAppended()
{
    m_linksChanged = true;
    m_index.LinkAdded(m_links.back().get());
}

void CNetworkEntityContainer::OnEntityChanged(CDiagramEntity* entity) { m_index.Changed(entity); }

void CNetworkEntityContainer::OnEntityBoundsChanged(CDiagramEntity* entity) { m_index.BoundsChanged(entity); }

void CNetworkEntityContainer::OnObjectListReplaced() { m_index.ObjectsReplaced(); }

void CNetworkEntityContainer::OnObjectOrderChanged() { m_index.OrderChanged(); }

std::vector<CDiagramEntity*> CNetworkEntityContainer::GetObjectsNear(const CRect& zoomedArea, double zoom) const
{
    return m_index.ObjectsNear(zoomedArea, zoom, m_fullTitles);
}

std::vector<CDiagramEntity*> CNetworkEntityContainer::GetSelectedObjects() const { return m_index.SelectedObjects(); }

bool CNetworkEntityContainer::GetSelectionExtent(SelectionExtent& extent) const { return m_index.SelectionExtentOf(extent); }

CNetworkSymbol* CNetworkEntityContainer::FindSymbol(const CString& name) const { return m_index.FindSymbol(name); }

std::vector<LinkEnds> CNetworkEntityContainer::GetLinksNear(const CRect& zoomedArea, double zoom) const
{
    return m_index.LinksNear(zoomedArea, zoom);
}

std::vector<LabelledLink> CNetworkEntityContainer::GetLabelledLinks() const { return m_index.LabelledLinks(); }

CNetworkEntityContainer::LinkState CNetworkEntityContainer::MakeLinkState()
{
    if (m_linkState && !m_linksChanged)
        return m_linkState;
    const SharedChunks<CNetworkLink>* previous = m_linkState.get();
    const std::vector<std::size_t> match =
        MatchLinks(m_links.size(), [&](std::size_t i) -> const CNetworkLink& { return *m_links[i]; },
                   previous ? previous->Size() : 0, [&](std::size_t k) -> const CNetworkLink& { return *previous->At(k); });
    auto matched = [&](std::size_t i) { return match[i] != kNoLink; };
    UndoMemory& memory = GetUndoMemory();
    auto list = std::make_unique<SharedChunks<CNetworkLink>>(SharedChunks<CNetworkLink>::Build(
        m_links.size(), previous,
        [&](std::size_t i) { return matched(i) ? previous->At(match[i]).get() : nullptr; },
        [&](std::size_t i) {
            if (matched(i))
                return previous->At(match[i]);
            const CNetworkLink& link = *m_links[i];
            return memory.Share(link.Clone(), HeapSize::Block(sizeof(CNetworkLink)) + HeapSize::Of(link.m_from) +
                                                  HeapSize::Of(link.m_to) + HeapSize::Of(link.m_label) +
                                                  HeapSize::Of(link.m_fromEnd) + HeapSize::Of(link.m_toEnd));
        },
        memory));
    const std::size_t bytes = HeapSize::Block(sizeof(SharedChunks<CNetworkLink>)) + list->OwnBytes();
    m_linkState = memory.Share(std::move(list), bytes);
    m_linksChanged = false;
    return m_linkState;
}

void CNetworkEntityContainer::RestoreLinks(const LinkState& state)
{
    if (state != m_linkState || m_linksChanged) {
        // The links that are still as they were stay; the others come back as copies.
        const std::vector<std::size_t> match =
            MatchLinks(state->Size(), [&](std::size_t i) -> const CNetworkLink& { return *state->At(i); },
                       m_links.size(), [&](std::size_t k) -> const CNetworkLink& { return *m_links[k]; });
        NetworkLinkList restored;
        restored.reserve(state->Size());
        for (std::size_t i = 0; i < state->Size(); ++i)
            restored.push_back(match[i] != kNoLink ? std::move(m_links[match[i]]) : state->At(i)->Clone());
        m_links = std::move(restored);
        m_index.LinksReplaced();
    }
    m_linkState = state;
    m_linksChanged = false;
}

void CNetworkEntityContainer::Snapshot()
{
    m_linkRedo.clear();
    CDiagramEntityContainer::Snapshot();
    // The base may have made no snapshot at all; the link lists follow the object snapshots.
    // Short of memory, older snapshots make room, down to none at all, as in the base.
    while (GetUndoCount() > static_cast<int>(m_linkUndo.size())) {
        try {
            m_linkUndo.push_back(MakeLinkState());
            TrimUndoToBudget();
        } catch (const std::bad_alloc&) {
            RemoveOldestUndo();
        }
    }
}

void CNetworkEntityContainer::ExchangeLinks(std::vector<LinkState>& from, std::vector<LinkState>& to)
{
    if (from.empty())
        return;
    to.push_back(MakeLinkState());
    LinkState state = std::move(from.back());
    from.pop_back();
    RestoreLinks(state);
}

void CNetworkEntityContainer::Undo()
{
    CDiagramEntityContainer::Undo();
    ExchangeLinks(m_linkUndo, m_linkRedo);
}

void CNetworkEntityContainer::Redo()
{
    CDiagramEntityContainer::Redo();
    ExchangeLinks(m_linkRedo, m_linkUndo);
}

void CNetworkEntityContainer::ClearUndo()
{
    CDiagramEntityContainer::ClearUndo();
    m_linkUndo.clear();
    m_linkRedo.clear();
    m_linkState.reset();
    m_linksChanged = true;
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

const CNetworkLink* CNetworkEntityContainer::GetLinkAt(int index) const
{
    return index >= 0 && index < GetLinkCount() ? m_links[static_cast<std::size_t>(index)].get() : nullptr;
}

void CNetworkEntityContainer::AddLink(std::unique_ptr<CNetworkLink> link)
{
    if (!link)
        return;
    m_links.push_back(std::move(link));
    LinkAppended();
}

bool CNetworkEntityContainer::CreateLink(const CNetworkSymbol* from, const CNetworkSymbol* to)
{
    if (!from || !to || !CanLink())
        return false;
    m_links.push_back(std::make_unique<CNetworkLink>(from->GetName(), to->GetName()));
    LinkAppended();
    SetModified(true);
    return true;
}

void CNetworkEntityContainer::DeleteLink(const CNetworkLink* link)
{
    auto it = std::find_if(m_links.rbegin(), m_links.rend(), [&](const auto& held) { return held.get() == link; });
    if (it == m_links.rend())
        return;
    m_links.erase(std::next(it).base());
    LinksReplaced();
    SetModified(true);
}

void CNetworkEntityContainer::SetLinkLabel(const CNetworkLink* link, const CString& label)
{
    if (link)
        SetLinkLabels(link, {link->m_fromEnd, label, link->m_toEnd});
}

void CNetworkEntityContainer::SetLinkLabels(const CNetworkLink* link, const LinkLabels& labels)
{
    auto it = std::find_if(m_links.begin(), m_links.end(), [&](const auto& held) { return held.get() == link; });
    if (it == m_links.end() || LinkLabels::Of(**it) == labels)
        return;
    // A new object, not a change in place: whatever holds the old link keeps what it held.
    std::unique_ptr<CNetworkLink> labelled = (*it)->Clone();
    labelled->m_fromEnd = labels.fromEnd;
    labelled->m_label = labels.middle;
    labelled->m_toEnd = labels.toEnd;
    *it = std::move(labelled);
    LinksReplaced();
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
    // The index's selection: the menus ask this whenever they are greyed, on maps of a million.
    for (CDiagramEntity* entity : m_index.SelectedObjects()) {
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
