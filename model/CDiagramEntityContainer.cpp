// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntityContainer.h"

#include "model/DiagramConstants.h"
#include "model/RecordText.h"

// Keeps a diagram's objects in one vector whose order is the drawing order, and carries out the
// edits of membership, order, selection and groups on it. Object commands travel from
// BroadcastCommand into each object's HandleCommand, which calls back here for cut, copy,
// duplicate and reordering. Joining or leaving the vector renews m_listRevision, while reordering
// leaves it alone and reports through OnObjectOrderChanged. Clipboard work is handed to a handler,
// the container's own one when none was set.
CDiagramEntityContainer::CDiagramEntityContainer(CDiagramClipboardHandler* clipboardHandler)
    : m_clipboardHandler(clipboardHandler)
{
    Reset();
}

// By now a subclass's part is gone, so the virtual calls inside Reset reach this class's versions
// and no override.
CDiagramEntityContainer::~CDiagramEntityContainer() { Reset(); }

void CDiagramEntityContainer::OnEntityChanged(CDiagramEntity*) {}

// Forwarding lets a subclass that overrides OnEntityChanged alone hear of moves and resizes too.
void CDiagramEntityContainer::OnEntityBoundsChanged(CDiagramEntity* entity) { OnEntityChanged(entity); }

void CDiagramEntityContainer::OnObjectListReplaced() {}

void CDiagramEntityContainer::OnObjectOrderChanged() {}

std::vector<CDiagramEntity*> CDiagramEntityContainer::GetObjectsNear(const CRect&, double) const
{
    return AllObjects();
}

std::vector<CDiagramEntity*> CDiagramEntityContainer::GetSelectedObjects() const
{
    std::vector<CDiagramEntity*> objects;
    for (const auto& object : m_objects)
        if (object->IsSelected())
            objects.push_back(object.get());
    return objects;
}

bool CDiagramEntityContainer::GetSelectionExtent(SelectionExtent&) const { return false; }

std::vector<CDiagramEntity*> CDiagramEntityContainer::AllObjects() const
{
    std::vector<CDiagramEntity*> objects;
    objects.reserve(m_objects.size());
    for (const auto& object : m_objects)
        objects.push_back(object.get());
    return objects;
}

void CDiagramEntityContainer::Reset()
{
    RemoveAll();
    ClearUndo();
    // Last, because RemoveAll sets the flag when it deletes anything.
    SetModified(false);
}

CDiagramEntity* CDiagramEntityContainer::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_objects[static_cast<std::size_t>(index)].get();
}

int CDiagramEntityContainer::GetSize() const { return static_cast<int>(m_objects.size()); }

// A linear walk that ends when GetAt runs past the last index; a null entity therefore gives -1.
int CDiagramEntityContainer::IndexOf(const CDiagramEntity* entity) const
{
    for (int i = 0; const CDiagramEntity* candidate = GetAt(i); ++i) {
        if (candidate == entity)
            return i;
    }
    return -1;
}

void CDiagramEntityContainer::Add(std::unique_ptr<CDiagramEntity> entity)
{
    if (!entity)
        return;
    entity->SetContainer(this);
    // The container pointer alone does not make an object a member, since copies share it; the
    // owner marks the one whose list holds the object.
    entity->m_owner = this;
    m_objects.push_back(std::move(entity));
    m_listRevision = NextEntityRevision();
    SetModified(true);
}

// The index must be valid, as nothing is checked here. Neither the list revision nor the modified
// flag is touched: the caller sets what fits, a removal both, a reordering the flag alone.
std::unique_ptr<CDiagramEntity> CDiagramEntityContainer::Detach(int index)
{
    auto position = m_objects.begin() + index;
    std::unique_ptr<CDiagramEntity> entity = std::move(*position);
    m_objects.erase(position);
    return entity;
}

void CDiagramEntityContainer::RemoveAt(int index)
{
    if (!GetAt(index))
        return;
    // Deleted only once it is out of the array, so that its destructor finds the container whole.
    Detach(index).reset();
    m_listRevision = NextEntityRevision();
    SetModified(true);
}

void CDiagramEntityContainer::RemoveAll()
{
    if (m_objects.empty())
        return;
    // The objects are moved to a local vector first, so that their destructors find the container
    // already empty.
    std::vector<std::unique_ptr<CDiagramEntity>> removed;
    removed.swap(m_objects);
    removed.clear();
    m_listRevision = NextEntityRevision();
    SetModified(true);
    OnObjectListReplaced();
}

// While the test runs, slots already passed may be empty, so it must judge by the object it is
// given and not walk the container. With A, B, C, D and B and D picked, A stays at 0, C moves to
// 1, the list is cut to 2, then D and B are deleted in that order.
void CDiagramEntityContainer::RemoveObjectsWhere(const std::function<bool(const CDiagramEntity&)>& picked)
{
    std::vector<std::unique_ptr<CDiagramEntity>> removed;
    std::size_t kept = 0;
    for (auto& object : m_objects) {
        if (picked(*object))
            removed.push_back(std::move(object));
        else
            m_objects[kept++] = std::move(object);
    }
    m_objects.resize(kept);
    if (removed.empty())
        return;
    // Deleted once out of the array, the last first, as one RemoveAt after another would.
    while (!removed.empty())
        removed.pop_back();
    m_listRevision = NextEntityRevision();
    SetModified(true);
}

void CDiagramEntityContainer::RemoveSelected()
{
    // Backward, because a removal shifts the later objects down by one: going forward, the object
    // after a removed one would be skipped.
    for (int i = GetSize() - 1; i >= 0; --i) {
        CDiagramEntity* entity = GetAt(i);
        if (entity && entity->IsSelected())
            RemoveAt(i);
    }
}

void CDiagramEntityContainer::Remove(CDiagramEntity* entity)
{
    const int index = IndexOf(entity);
    if (index >= 0)
        RemoveAt(index);
}

void CDiagramEntityContainer::SelectAll() { SelectObjects(AllObjects()); }

void CDiagramEntityContainer::SelectObjects(const std::vector<CDiagramEntity*>& objects)
{
    std::unordered_map<int, CDiagramEntity*> groups;
    // From here on BroadcastCommand only notes a group selection in this local map. The pointer
    // must be cleared before the map goes out of scope.
    m_deferredGroups = &groups;
    for (CDiagramEntity* object : objects)
        object->Select(true);
    m_deferredGroups = nullptr;
    if (groups.empty())
        return;
    // HandleCommand is called directly, not through a broadcast. It selects the members other than
    // the sender, which its own Select has dealt with.
    for (const auto& object : m_objects) {
        auto group = groups.find(object->GetGroup());
        if (group != groups.end())
            object->HandleCommand(CMD_SELECTGROUP, group->second, nullptr);
    }
}

void CDiagramEntityContainer::UnselectAll()
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Select(false);
}

void CDiagramEntityContainer::GroupSelected()
{
    // A number is used up even when nothing is selected.
    const int group = NewGroupNumber();
    for (int i = 0; i < GetSize(); ++i) {
        CDiagramEntity* entity = GetAt(i);
        // Objects of several groups end in the one new group; unselected members of their former
        // groups keep the old number.
        if (entity->IsSelected() && entity->GetGroup() != group) {
            entity->SetGroup(group);
            // Groups are saved with the diagram.
            SetModified(true);
        }
    }
}

void CDiagramEntityContainer::UngroupSelected()
{
    for (int i = 0; i < GetSize(); ++i) {
        CDiagramEntity* entity = GetAt(i);
        if (entity->IsSelected() && entity->GetGroup() != 0) {
            entity->SetGroup(0);
            SetModified(true);
        }
    }
}

void CDiagramEntityContainer::Swap(int index1, int index2)
{
    // This check also stops MoveUp at the front and MoveDown at the back, where the neighbour's
    // index is GetSize() or -1.
    if (!GetAt(index1) || !GetAt(index2))
        return;
    std::swap(m_objects[static_cast<std::size_t>(index1)], m_objects[static_cast<std::size_t>(index2)]);
    SetModified(true);
    OnObjectOrderChanged();
}

void CDiagramEntityContainer::MoveUp(CDiagramEntity* entity)
{
    const int index = IndexOf(entity);
    if (index >= 0)
        Swap(index, index + 1);
}

void CDiagramEntityContainer::MoveDown(CDiagramEntity* entity)
{
    const int index = IndexOf(entity);
    if (index >= 0)
        Swap(index, index - 1);
}

void CDiagramEntityContainer::MoveToFront(CDiagramEntity* entity)
{
    const int index = IndexOf(entity);
    if (index < 0)
        return;
    m_objects.push_back(Detach(index));
    SetModified(true);
    OnObjectOrderChanged();
}

void CDiagramEntityContainer::MoveToBack(CDiagramEntity* entity)
{
    const int index = IndexOf(entity);
    if (index < 0)
        return;
    m_objects.insert(m_objects.begin(), Detach(index));
    SetModified(true);
    OnObjectOrderChanged();
}

void CDiagramEntityContainer::Duplicate(CDiagramEntity* entity)
{
    if (IndexOf(entity) < 0)
        return;
    std::unique_ptr<CDiagramEntity> copy = entity->CloneEntity();
    // Moved before Add, while the copy has no owner, so the container hears of no bounds change.
    // Edges 10, 20, 50, 60 (left, top, right, bottom) become 20, 30, 60, 70.
    copy->SetBounds(copy->GetLeft() + 10.0, copy->GetTop() + 10.0, copy->GetRight() + 10.0, copy->GetBottom() + 10.0);
    Add(std::move(copy));
}

void CDiagramEntityContainer::BroadcastCommand(UINT command, bool selectedOnly, CDiagramEntity* sender, CWnd* parent)
{
    if (m_deferredGroups && command == CMD_SELECTGROUP && sender && !selectedOnly) {
        // Offering it would mark the diagram modified; the offer itself waits for the one pass.
        if (GetSize() > 0)
            SetModified(true);
        // emplace keeps the first sender of a group; later members of the same group add nothing.
        m_deferredGroups->emplace(sender->GetGroup(), sender);
        return;
    }
    // The count is taken once: a command may delete the object it reaches.
    const int count = GetSize();
    bool handled = false;
    for (int i = 0; i < count && !handled; ++i) {
        CDiagramEntity* entity = GetAt(i);
        // GetAt gives null once the list has become shorter than the count. Objects that a command
        // adds lie beyond the count and are not offered it.
        if (!entity || (selectedOnly && !entity->IsSelected()))
            continue;
        // A cut deletes the entity inside this call, so it must not be used afterwards; the true
        // result ends the loop.
        handled = entity->HandleCommand(command, sender, parent);
        SetModified(true);
    }
}

void CDiagramEntityContainer::SetClipboardHandler(CDiagramClipboardHandler* clipboardHandler)
{
    m_clipboardHandler = clipboardHandler;
}

CDiagramClipboardHandler* CDiagramEntityContainer::GetClipboardHandler() const { return m_clipboardHandler; }

CDiagramClipboardHandler* CDiagramEntityContainer::ClipboardHandler()
{
    // The fallback is stored, so after the first clipboard call GetClipboardHandler returns the
    // internal handler instead of none.
    if (!m_clipboardHandler)
        m_clipboardHandler = &m_internalClipboardHandler;
    return m_clipboardHandler;
}

void CDiagramEntityContainer::Copy(const CDiagramEntity* entity)
{
    CDiagramClipboardHandler* handler = ClipboardHandler();
    if (entity)
        handler->Copy(entity);
}

void CDiagramEntityContainer::Cut(CDiagramEntity* entity)
{
    // Copy comes first because Remove deletes the object. One that is not in this list is still
    // copied, but not deleted.
    Copy(entity);
    Remove(entity);
}

void CDiagramEntityContainer::CopySelected() { ClipboardHandler()->CopySelected(this); }

void CDiagramEntityContainer::Paste() { ClipboardHandler()->Paste(this); }

int CDiagramEntityContainer::GetPasteCount() { return ClipboardHandler()->GetCount(); }

void CDiagramEntityContainer::ClearPaste() { ClipboardHandler()->Clear(); }

CString CDiagramEntityContainer::SaveToRecord() const
{
    return "paper:" + FormatRecordInt(m_paperSize.cx) + "," + FormatRecordInt(m_paperSize.cy) + ";";
}

bool CDiagramEntityContainer::LoadFromRecord(const CString& record)
{
    CString tag;
    CString data;
    CSize paper;
    // The order matters: the split fills the tag and data that the later tests read. The size goes
    // to a local, so a failed line leaves the paper size as it was.
    if (!SplitRecordAtColon(record, tag, data) || tag != "paper" || !ReadPaperData(data, paper))
        return false;
    SetPaperSize(paper);
    return true;
}

bool CDiagramEntityContainer::ReadPaperData(std::string_view data, CSize& paper)
{
    // Only the final ";" goes: a record without it keeps its last digit.
    if (!data.empty() && data.back() == ';')
        data.remove_suffix(1);
    const std::size_t comma = data.find(',');
    // Exactly one comma may remain: "800,600;" gives "800" and "600", while "800" and "800,600,1"
    // are refused.
    if (comma == std::string_view::npos || data.find(',', comma + 1) != std::string_view::npos)
        return false;
    const std::string_view width = data.substr(0, comma);
    const std::string_view height = data.substr(comma + 1);
    if (!IsFiniteRecordNumber(width) || !IsFiniteRecordNumber(height))
        return false;
    // Written only after both fields have passed, so the caller's size is unchanged on failure.
    paper = CSize(ParseRecordInt(width), ParseRecordInt(height));
    return true;
}

void CDiagramEntityContainer::ExportAll(CStringArray& texts, UINT format) const
{
    // The texts are added after whatever the array already holds; it is not emptied first.
    for (int i = 0; i < GetSize(); ++i)
        texts.push_back(GetAt(i)->ExportText(format));
}
