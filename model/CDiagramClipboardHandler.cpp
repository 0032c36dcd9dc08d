// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramClipboardHandler.h"

#include <map>

#include "model/CDiagramEntityContainer.h"

CDiagramClipboardHandler::CDiagramClipboardHandler() = default;

CDiagramClipboardHandler::~CDiagramClipboardHandler()
{
    // This class's own Clear: a subclass's part is gone by now.
    CDiagramClipboardHandler::Clear();
}

void CDiagramClipboardHandler::Copy(const CDiagramEntity* entity)
{
    if (!entity)
        return;
    Clear();
    std::unique_ptr<CDiagramEntity> copy = entity->CloneEntity();
    Detach(*copy);
    copy->Select(true);
    copy->OffsetBounds(10.0, 10.0);
    m_items.push_back(std::move(copy));
}

void CDiagramClipboardHandler::Detach(CDiagramEntity& copy)
{
    // The copies belong to the clipboard alone: the diagram they came from may close before a paste.
    copy.SetContainer(nullptr);
}

void CDiagramClipboardHandler::CopySelected(CDiagramEntityContainer* container)
{
    Clear();
    if (!container)
        return;
    const int count = container->GetSize();
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* entity = container->GetAt(i);
        if (!entity || !entity->IsSelected())
            continue;
        std::unique_ptr<CDiagramEntity> copy = entity->CloneEntity();
        Detach(*copy);
        copy->Select(true);
        copy->OffsetBounds(10.0, 10.0);
        copy->SetGroup(entity->GetGroup());
        m_items.push_back(std::move(copy));
    }
}

void CDiagramClipboardHandler::Paste(CDiagramEntityContainer* container)
{
    if (!container)
        return;
    // New numbers are drawn in the order in which the old groups first occur.
    std::map<int, int> newGroups;
    for (const std::unique_ptr<CDiagramEntity>& item : m_items) {
        if (item->GetGroup() != 0 && !newGroups.contains(item->GetGroup()))
            newGroups[item->GetGroup()] = NewGroupNumber();
    }
    for (const std::unique_ptr<CDiagramEntity>& item : m_items) {
        std::unique_ptr<CDiagramEntity> pasted = item->CloneEntity();
        pasted->SetGroup(item->GetGroup() == 0 ? 0 : newGroups[item->GetGroup()]);
        container->Add(std::move(pasted));
    }
}

int CDiagramClipboardHandler::GetCount() const { return static_cast<int>(m_items.size()); }

void CDiagramClipboardHandler::Clear()
{
    while (!m_items.empty())
        m_items.pop_back();
}

std::vector<std::unique_ptr<CDiagramEntity>>& CDiagramClipboardHandler::GetItems() { return m_items; }
