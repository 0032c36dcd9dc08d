// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntityContainer.h"

#include <new>
#include <unordered_map>

#include "model/HeapSize.h"

UndoObjects::Object CDiagramEntityContainer::ShareCopy(CDiagramEntity& entity)
{
    if (std::shared_ptr<const CDiagramEntity> held = entity.ShareUndoCopy())
        return {std::move(held), entity.GetUndoShift()};
    // With the group, or undo would dissolve the user's groups; in no diagram, so that nothing the
    // copy does may reach this one.
    std::shared_ptr<const CDiagramEntity> shared = entity.ShareKeepingGroup(m_undoMemory);
    // Copying applies the size limits to the bounds; an object whose bounds break its limits thus
    // differs from its copy, and is copied afresh each time rather than kept on undo.
    const bool same = shared->GetLeft() == entity.GetLeft() && shared->GetTop() == entity.GetTop() &&
                      shared->GetRight() == entity.GetRight() && shared->GetBottom() == entity.GetBottom();
    if (same)
        entity.SetUndoCopy(shared);
    return {std::move(shared), {}};
}

CDiagramEntityContainer::State CDiagramEntityContainer::MakeState()
{
    auto item = std::make_unique<CUndoItem>();
    item->m_paperSize = GetPaperSize();
    item->m_objects = UndoObjects::Build(
        m_objects.size(), m_lastState ? &m_lastState->m_objects : nullptr,
        [this](std::size_t i) {
            return UndoObjects::Held{m_objects[i]->GetUndoCopy(), m_objects[i]->GetUndoShift()};
        },
        [this](std::size_t i) { return ShareCopy(*m_objects[i]); }, m_undoMemory);
    const std::size_t bytes = HeapSize::Block(sizeof(CUndoItem)) + item->m_objects.OwnBytes();
    m_lastState = m_undoMemory.Share(std::move(item), bytes);
    return m_lastState;
}

std::vector<std::size_t> CDiagramEntityContainer::MatchObjects(const CUndoItem& state) const
{
    const UndoObjects& objects = state.m_objects;
    std::vector<std::size_t> match(objects.Size(), kNoMatch);
    // Whether the diagram's object j is the state's object i: it holds the copy, shifted alike.
    const auto equals = [&](std::size_t j, std::size_t i) {
        return m_objects[j]->GetUndoCopy() == objects.CopyAt(i).get() &&
               m_objects[j]->GetUndoShift() == objects.ShiftAt(i);
    };
    // Most objects stand where they stood; the others are looked up by the copy they hold.
    std::unordered_map<const CDiagramEntity*, std::size_t> byCopy;
    bool indexed = false;
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        const CDiagramEntity* copy = objects.CopyAt(i).get();
        if (i < m_objects.size() && equals(i, i)) {
            match[i] = i;
            continue;
        }
        // An object changed where it stands, or moved away from the copy, has no copy to be found
        // elsewhere.
        if (m_objects.size() == objects.Size() &&
            (!m_objects[i]->GetUndoCopy() || m_objects[i]->GetUndoCopy() == copy))
            continue;
        if (!indexed) {
            indexed = true;
            for (std::size_t j = 0; j < m_objects.size(); ++j)
                if (const CDiagramEntity* held = m_objects[j]->GetUndoCopy())
                    byCopy.emplace(held, j);
        }
        if (auto found = byCopy.find(copy); found != byCopy.end() && equals(found->second, i))
            match[i] = found->second;
    }
    return match;
}

void CDiagramEntityContainer::Restore(const CUndoItem& state, const std::vector<std::size_t>& match)
{
    const UndoObjects& objects = state.m_objects;
    std::vector<std::unique_ptr<CDiagramEntity>> kept(objects.Size());
    for (std::size_t i = 0; i < objects.Size(); ++i)
        if (match[i] != kNoMatch)
            kept[i] = std::move(m_objects[match[i]]);
    std::erase(m_objects, nullptr);
    // What undo always did, through the virtuals: remove every object, then add each one of the
    // state; only the objects that changed are copies now.
    RemoveAll();
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        if (!kept[i]) {
            const std::shared_ptr<const CDiagramEntity>& copy = objects.CopyAt(i);
            const UndoShift shift = objects.ShiftAt(i);
            kept[i] = copy->CloneKeepingGroup();
            if (shift != UndoShift{})
                kept[i]->ShiftForUndo(shift);
            kept[i]->SetUndoCopy(copy, shift);
        }
        Add(std::move(kept[i]));
    }
    SetPaperSize(state.m_paperSize);
    OnObjectListReplaced();
}

void CDiagramEntityContainer::Snapshot()
{
    // Any new snapshot starts a new line of history.
    m_redo.clear();
    if (m_undoLimit > 0 && GetUndoCount() == m_undoLimit)
        RemoveOldestUndo();
    // Short of memory, older snapshots make room for the new one, down to none at all.
    for (;;) {
        try {
            m_undo.push_back(MakeState());
            TrimUndoToBudget();
            return;
        } catch (const std::bad_alloc&) {
            if (m_undo.empty())
                return;
            RemoveOldestUndo();
        }
    }
}

void CDiagramEntityContainer::Exchange(std::vector<State>& from, std::vector<State>& to)
{
    State state = from.back();
    // Matched before the diagram's own state is taken, which renews the copies of the objects
    // that changed: an object that still has no copy changed where it stands.
    const std::vector<std::size_t> match = MatchObjects(*state);
    // Should memory run out here, both sides stay as they were.
    to.push_back(MakeState());
    from.pop_back();
    Restore(*state, match);
    m_lastState = std::move(state);
    TrimUndoToBudget();
}

void CDiagramEntityContainer::Undo()
{
    if (!m_undo.empty())
        Exchange(m_undo, m_redo);
}

void CDiagramEntityContainer::Redo()
{
    if (!m_redo.empty())
        Exchange(m_redo, m_undo);
}

void CDiagramEntityContainer::ClearUndo()
{
    while (!m_undo.empty())
        m_undo.pop_back();
    m_redo.clear();
    m_lastState.reset();
    // The objects let go of their copies too, so that an emptied history holds nothing.
    for (const std::unique_ptr<CDiagramEntity>& entity : m_objects)
        entity->SetUndoCopy(nullptr);
}

void CDiagramEntityContainer::RemoveOldestUndo()
{
    if (!m_undo.empty())
        m_undo.erase(m_undo.begin());
}

void CDiagramEntityContainer::TrimUndoToBudget()
{
    // Through the virtual, so that what a subclass keeps beside each snapshot goes in step.
    while (m_undo.size() > 1 && GetUndoBytes() > m_undoBudget)
        RemoveOldestUndo();
}
