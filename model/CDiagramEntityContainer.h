// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/CDiagramClipboardHandler.h"
#include "model/CDiagramEntity.h"
#include "model/CUndoItem.h"
#include "model/SelectionExtent.h"
#include "model/UndoMemory.h"
#include "platform/CSize.h"
#include "platform/CString.h"

class CWnd;

// The objects of one diagram in drawing order (index 0 at the back), the paper size, the modified
// flag, the undo snapshots and the link to a clipboard handler. Objects are owned; handlers set
// from outside are not.
//
// The base operations call each other through the virtuals, so a subclass's override takes
// effect inside them. Invalid indexes and objects not in the container are ignored.
class CDiagramEntityContainer {
public:
    explicit CDiagramEntityContainer(CDiagramClipboardHandler* clipboardHandler = nullptr);
    virtual ~CDiagramEntityContainer();
    CDiagramEntityContainer(const CDiagramEntityContainer&) = delete;
    CDiagramEntityContainer& operator=(const CDiagramEntityContainer&) = delete;

    // The paper record, "paper:<width>,<height>;".
    virtual CString SaveToRecord() const;
    // Reads a paper record into the paper size; false, with nothing changed, for any other line.
    virtual bool LoadFromRecord(const CString& record);
    // The paper size from the data part of a paper record (after the tag's ":", trimmed); false
    // unless it holds exactly two fields.
    static bool ReadPaperData(std::string_view data, CSize& paper);
    // Appends ExportText(format) of every object in drawing order, empty texts included.
    virtual void ExportAll(CStringArray& texts, UINT format) const;

    // None is allowed; the clipboard calls then fall back to the container's own handler.
    virtual void SetClipboardHandler(CDiagramClipboardHandler* clipboardHandler);
    // The handler as set, none included.
    virtual CDiagramClipboardHandler* GetClipboardHandler() const;

    // None for an index outside 0 .. GetSize() - 1.
    virtual CDiagramEntity* GetAt(int index) const;
    // Takes ownership and puts the object at the front; it becomes this container's. None is ignored.
    virtual void Add(std::unique_ptr<CDiagramEntity> entity);
    // Deletes the object at the index.
    virtual void RemoveAt(int index);
    virtual void RemoveAll();
    virtual void RemoveSelected();
    // Deletes the object.
    virtual void Remove(CDiagramEntity* entity);
    // SelectObjects of every object.
    virtual void SelectAll();
    virtual void UnselectAll();
    // Select(true) on each object in turn. Each group is then broadcast once, in one pass after
    // the last, however many of its members are among them: the same objects end selected, the
    // modified flag the same, but a large group costs one walk instead of one per member.
    void SelectObjects(const std::vector<CDiagramEntity*>& objects);
    // Every object that may show, or be hit, within an area of zoomed pixels at the zoom: its
    // rectangle zoomed and grown by its handles and two pixels may meet the area. In drawing order;
    // more may come, never fewer, so a caller still tests each. The base container gives them all.
    virtual std::vector<CDiagramEntity*> GetObjectsNear(const CRect& zoomedArea, double zoom) const;
    // The selected objects in drawing order.
    virtual std::vector<CDiagramEntity*> GetSelectedObjects() const;
    // The extent of the selected objects' bounds, when the container keeps it: false, and the
    // caller walks the selection itself, when it does not or when nothing is selected. The base
    // container keeps none.
    virtual bool GetSelectionExtent(SelectionExtent& extent) const;

    // Replaces the diagram by the newest snapshot and drops that snapshot; the state it replaces
    // goes on the redo side.
    virtual void Undo();
    // Gives back the state the last Undo replaced, and puts the state it replaces back on the
    // undo side.
    virtual void Redo();
    // Pushes a copy of the diagram on the undo stack and empties the redo side.
    virtual void Snapshot();
    // Empties both sides.
    virtual void ClearUndo();

    virtual void GroupSelected();
    virtual void UngroupSelected();

    // Adds a copy of the object, 10 units right and down, at the front.
    virtual void Duplicate(CDiagramEntity* entity);
    // Copies the object to the clipboard, then deletes it.
    virtual void Cut(CDiagramEntity* entity);
    virtual void Copy(const CDiagramEntity* entity);
    // One step toward the front.
    virtual void MoveUp(CDiagramEntity* entity);
    // One step toward the back.
    virtual void MoveDown(CDiagramEntity* entity);
    virtual void MoveToFront(CDiagramEntity* entity);
    virtual void MoveToBack(CDiagramEntity* entity);
    virtual void Paste();
    virtual void CopySelected();
    // The number of objects ready to paste.
    virtual int GetPasteCount();
    virtual void ClearPaste();

    // Offers the command to the objects (only the selected ones when selectedOnly), from the back
    // of the drawing order, until one has carried it out.
    virtual void BroadcastCommand(UINT command, bool selectedOnly, CDiagramEntity* sender, CWnd* parent);

    int GetSize() const;
    // A number from the objects' process-wide sequence (NextEntityRevision), taken anew whenever
    // an object joins or leaves the drawing order (add, delete, undo, paste, load). What found it
    // unchanged since it took pointers to objects of this container may still use them.
    std::uint64_t GetListRevision() const { return m_listRevision; }
    // Every object, in drawing order.
    std::vector<CDiagramEntity*> AllObjects() const;
    // -1 when the object is not in the container.
    int IndexOf(const CDiagramEntity* entity) const;
    // Exchanges two objects of the drawing order.
    void Swap(int index1, int index2);

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // 0: no limit; n > 0: a snapshot that finds exactly n on the stack drops the oldest first.
    void SetUndoLimit(int limit) { m_undoLimit = limit; }
    int GetUndoLimit() const { return m_undoLimit; }
    // The number of snapshots on the undo stack.
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    // The number of states that Redo can give back.
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    // An unbounded history of a large diagram could still exhaust the memory: beyond this many
    // bytes the oldest snapshots are dropped, all but the newest.
    void SetUndoBudget(std::size_t bytes) { m_undoBudget = bytes; }
    std::size_t GetUndoBudget() const { return m_undoBudget; }
    // About how much memory the history holds, both sides and what a subclass keeps beside them;
    // what several snapshots share counts once.
    std::size_t GetUndoBytes() const { return m_undoMemory.Bytes(); }
    static constexpr std::size_t kDefaultUndoBudget = std::size_t{512} << 20;

    // Every change of an object in the container's list through its setters arrives here, after
    // the change (also from an object on its way out of the list, while it is deleted); a subclass
    // that keeps indexes over its objects brings them up to date.
    virtual void OnEntityChanged(CDiagramEntity* entity);
    // A change of an object's bounds alone arrives here instead; as any other, unless a subclass
    // can do with less.
    virtual void OnEntityBoundsChanged(CDiagramEntity* entity);

    // Removes all objects and snapshots and clears the modified flag; keeps the paper and the handler.
    void Reset();

    CSize GetPaperSize() const { return m_paperSize; }
    void SetPaperSize(CSize size) { m_paperSize = size; }

protected:
    // Every replacement of the whole object list (undo, redo, reading a map, removing all) ends here, so
    // that a subclass that keeps indexes over its objects rebuilds them.
    virtual void OnObjectListReplaced();
    // The drawing order changed (swap, to front, to back); the objects stay the same.
    virtual void OnObjectOrderChanged();
    // Deletes every object the test picks, from the last to the first, closing the gaps in one
    // pass; marks the diagram modified when any went.
    void RemoveObjectsWhere(const std::function<bool(const CDiagramEntity&)>& picked);
    // Drops the oldest snapshot. Snapshot calls it whenever the undo limit or a lack of memory
    // forces one out, so a subclass that keeps data beside each snapshot overrides it to drop its
    // own oldest entry in step (calling this version).
    virtual void RemoveOldestUndo();
    // Drops the oldest snapshots beyond the budget, all but the newest.
    void TrimUndoToBudget();
    // Where a subclass counts what it keeps beside the snapshots.
    UndoMemory& GetUndoMemory() { return m_undoMemory; }

private:
    using State = std::shared_ptr<const CUndoItem>;

    CDiagramClipboardHandler* ClipboardHandler();
    // The diagram as it is now, sharing what has not changed since the state last taken or
    // given back.
    State MakeState();
    // The copy the history holds of the object and the object's shift from it, the copy made when
    // there is none.
    UndoObjects::Object ShareCopy(CDiagramEntity& entity);
    static constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);
    // For each object of the state, the index of the object of the diagram that equals it, or
    // kNoMatch.
    std::vector<std::size_t> MatchObjects(const CUndoItem& state) const;
    // Replaces the diagram by the state; the matched objects stay as they are, the others come
    // back as copies.
    void Restore(const CUndoItem& state, const std::vector<std::size_t>& match);
    // Takes the newest state from one side, pushing the diagram as it is on the other.
    void Exchange(std::vector<State>& from, std::vector<State>& to);
    // Takes the object out of the drawing order without deleting it.
    std::unique_ptr<CDiagramEntity> Detach(int index);

    UndoMemory m_undoMemory;
    std::vector<std::unique_ptr<CDiagramEntity>> m_objects;
    std::vector<State> m_undo;
    // The states Undo replaced, the next one to give back last.
    std::vector<State> m_redo;
    // The state last taken or given back: what the next state is compared with.
    State m_lastState;
    int m_undoLimit = 0;
    std::size_t m_undoBudget = kDefaultUndoBudget;
    CSize m_paperSize;
    CDiagramClipboardHandler* m_clipboardHandler;
    CDiagramClipboardHandler m_internalClipboardHandler;
    bool m_modified = false;
    std::uint64_t m_listRevision = NextEntityRevision();
    // While SelectObjects runs: the groups whose selection was broadcast, each with its sender.
    std::unordered_map<int, CDiagramEntity*>* m_deferredGroups = nullptr;
};
