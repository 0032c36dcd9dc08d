// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkEditorClipboardHandler.h"

#include <unordered_map>
#include <unordered_set>

#include "network/UniqueName.h"

namespace {

using Renaming = std::unordered_map<CString, CString>;

// The names of the objects given new ones, the first object of a name deciding.
Renaming RenameAll(std::vector<CDiagramEntity*> entities)
{
    Renaming renaming;
    for (CDiagramEntity* entity : entities) {
        CString name = NewUniqueName();
        renaming.emplace(entity->GetName(), name);
        entity->SetName(name);
    }
    return renaming;
}

void FollowRenaming(CString& end, const Renaming& renaming)
{
    auto it = renaming.find(end);
    if (it != renaming.end())
        end = it->second;
}

void FollowRenaming(CNetworkLink& link, const Renaming& renaming)
{
    FollowRenaming(link.m_from, renaming);
    FollowRenaming(link.m_to, renaming);
}

}

void CNetworkEditorClipboardHandler::Copy(const CDiagramEntity* entity)
{
    if (!entity)
        return;
    CDiagramClipboardHandler::Copy(entity);
    if (!GetItems().empty())
        GetItems().back()->SetName(NewUniqueName());
}

void CNetworkEditorClipboardHandler::CopySelected(CDiagramEntityContainer* container)
{
    CDiagramClipboardHandler::CopySelected(container);
    auto* map = dynamic_cast<CNetworkEntityContainer*>(container);
    if (!map)
        return;

    std::unordered_set<CString> copied;
    std::vector<CDiagramEntity*> items;
    for (const auto& item : GetItems()) {
        copied.insert(item->GetName());
        items.push_back(item.get());
    }
    for (const auto& link : map->GetLinks())
        if (copied.count(link->m_from) || copied.count(link->m_to))
            m_links.push_back(link->Clone());

    Renaming renaming = RenameAll(items);
    for (const auto& link : m_links)
        FollowRenaming(*link, renaming);
}

void CNetworkEditorClipboardHandler::Paste(CDiagramEntityContainer* container)
{
    if (!container)
        return;
    int first = container->GetSize();
    CDiagramClipboardHandler::Paste(container);
    std::vector<CDiagramEntity*> pasted;
    for (int i = first; CDiagramEntity* entity = container->GetAt(i); ++i)
        pasted.push_back(entity);
    Renaming renaming = RenameAll(pasted);

    auto* map = dynamic_cast<CNetworkEntityContainer*>(container);
    if (!map)
        return;
    for (const auto& link : m_links) {
        std::unique_ptr<CNetworkLink> copy = link->Clone();
        FollowRenaming(*copy, renaming);
        map->AddLink(std::move(copy));
    }
}

void CNetworkEditorClipboardHandler::Clear()
{
    CDiagramClipboardHandler::Clear();
    m_links.clear();
}
