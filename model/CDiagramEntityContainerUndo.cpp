#include "model/CDiagramEntityContainer.h"

#include <new>
#include <numeric>

#include "model/HeapSize.h"

std::unique_ptr<CUndoItem> CDiagramEntityContainer::MakeUndoItem() const
{
    auto item = std::make_unique<CUndoItem>();
    item->m_paperSize = GetPaperSize();
    for (int i = 0; i < GetSize(); ++i) {
        const CDiagramEntity* entity = GetAt(i);
        std::unique_ptr<CDiagramEntity> copy = entity->CloneEntity();
        // A clone has no group; the snapshot keeps it, or undo would dissolve the user's groups.
        copy->SetGroup(entity->GetGroup());
        item->m_bytes += copy->GetMemorySize();
        item->m_objects.push_back(std::move(copy));
    }
    item->m_bytes += HeapSize::Block(sizeof(CUndoItem)) + HeapSize::Block(item->m_objects.capacity() * sizeof(void*));
    return item;
}

void CDiagramEntityContainer::Snapshot()
{
    if (m_undoLimit > 0 && GetUndoCount() == m_undoLimit)
        RemoveOldestUndo();
    // Short of memory, older snapshots make room for the new one, down to none at all.
    for (;;) {
        try {
            m_undo.push_back(MakeUndoItem());
            TrimUndoToBudget();
            return;
        } catch (const std::bad_alloc&) {
            if (m_undo.empty())
                return;
            RemoveOldestUndo();
        }
    }
}

void CDiagramEntityContainer::Undo()
{
    if (m_undo.empty())
        return;
    RemoveAll();
    const CUndoItem& item = *m_undo.back();
    for (const std::unique_ptr<CDiagramEntity>& copy : item.m_objects) {
        std::unique_ptr<CDiagramEntity> restored = copy->CloneEntity();
        restored->SetGroup(copy->GetGroup());
        Add(std::move(restored));
    }
    SetPaperSize(item.m_paperSize);
    m_undo.pop_back();
    OnObjectListReplaced();
}

void CDiagramEntityContainer::ClearUndo()
{
    while (!m_undo.empty())
        m_undo.pop_back();
}

void CDiagramEntityContainer::RemoveOldestUndo()
{
    if (!m_undo.empty())
        m_undo.erase(m_undo.begin());
}

std::size_t CDiagramEntityContainer::GetUndoBytes() const
{
    return std::accumulate(m_undo.begin(), m_undo.end(), std::size_t{0},
                           [](std::size_t sum, const std::unique_ptr<CUndoItem>& item) { return sum + item->m_bytes; });
}

void CDiagramEntityContainer::AddToNewestUndo(std::size_t bytes)
{
    if (m_undo.empty())
        return;
    m_undo.back()->m_bytes += bytes;
    TrimUndoToBudget();
}

void CDiagramEntityContainer::TrimUndoToBudget()
{
    // Through the virtual, so that what a subclass keeps beside each snapshot goes in step.
    while (m_undo.size() > 1 && GetUndoBytes() > m_undoBudget)
        RemoveOldestUndo();
}
