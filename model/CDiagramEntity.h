// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "model/UndoShift.h"
#include "platform/CObject.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/WindowConstants.h"

class CDC;
class CWnd;
class CDiagramEntityContainer;
class CDiagramPropertyDlg;
class UndoMemory;

// A number of the sequence behind CDiagramEntity::GetRevision, never given out before (never 0); safe
// from any thread.
std::uint64_t NextEntityRevision();

// An object that stands on a diagram: its bounds in paper units, its texts, group, selection,
// size limits and handle size, the container that owns it and an optional property dialog.
// It copies itself, writes itself as one text record and reads itself back from one; a subclass
// appends fields of its own to the record.
//
// The base operations call each other through the virtuals, so a subclass's override takes
// effect inside them. A subclass must override CloneEntity, and CopyFrom, SaveToRecord and
// LoadFromRecord when it has data of its own.
class CDiagramEntity : public CObject {
public:
    CDiagramEntity();
    ~CDiagramEntity() override;
    CDiagramEntity& operator=(const CDiagramEntity&) = delete;

    // Bounds 0, handle size 8 x 8, limits (1, 1) to none, unselected, no container, no name.
    // Keeps the type name, title, group, zoom and property dialog.
    virtual void ResetToDefaults();
    // A new object of the same class, made a copy of this one with CopyFrom. Its group is 0.
    virtual std::unique_ptr<CDiagramEntity> CloneEntity() const;
    // CloneEntity's copy with this object's group, in no container: what an undo history keeps of
    // the object, and what it gives back. A subclass may make it faster, never different.
    virtual std::unique_ptr<CDiagramEntity> CloneKeepingGroup() const;
    // The same copy, immutable, held by the history's memory from now on and counted there at
    // GetMemorySize.
    virtual std::shared_ptr<const CDiagramEntity> ShareKeepingGroup(UndoMemory& memory) const;
    // Everything but the group, the zoom and the property dialog; the bounds last, so that the
    // copied limits apply to them.
    virtual void CopyFrom(const CDiagramEntity* source);
    // Reads a whole record; false (and nothing changed) for a wrong tag or too few fields.
    virtual bool LoadFromRecord(const CString& record);
    // A hook for subclasses that export to another format; empty here.
    virtual CString ExportText(UINT format) const;
    // The record, ended by ";".
    virtual CString SaveToRecord() const;

    // The bounds, each edge truncated toward zero.
    virtual CRect GetRect() const;
    // Stores the edges, then applies the size limits (the left and top edges never move) and
    // refreshes the property dialog.
    virtual void SetBounds(double left, double top, double right, double bottom);
    // SetBounds with the normalized rectangle.
    virtual void SetBoundsRect(const CRect& rect);
    virtual void OffsetBounds(double dx, double dy);
    // Each stores one edge and does nothing else.
    virtual void SetLeft(double left);
    virtual void SetRight(double right);
    virtual void SetTop(double top);
    virtual void SetBottom(double bottom);

    // A component of -1 means no limit. The limits take effect at the next SetBounds.
    virtual void SetMinimumSize(CSize minimum);
    virtual CSize GetMinimumSize() const;
    virtual void SetMaximumSize(CSize maximum);
    virtual CSize GetMaximumSize() const;
    virtual void SetSizeConstraints(CSize minimum, CSize maximum);

    // Selecting a grouped object in a container selects the rest of its group.
    virtual void Select(bool selected);
    virtual bool IsSelected() const;

    // The object's rectangle and the given one (paper units) share some area.
    virtual bool IntersectsRect(const CRect& rect) const;
    // The hit code of the point for an object occupying the rectangle: a handle beats the body,
    // and of overlapping handles the higher code wins.
    virtual int HitTestInRect(CPoint point, const CRect& rect) const;
    // HitTestInRect with the object's own rectangle (paper units).
    virtual int HitTest(CPoint point) const;

    // Carries out an object command (CMD_*); true when it was carried out. After CMD_CUT this
    // object no longer exists.
    virtual bool HandleCommand(UINT command, CDiagramEntity* sender, CWnd* parent);
    // Shows (creating its window on the first showing) or hides the attached property dialog.
    virtual void ShowPropertyDialog(CWnd* parent, bool show);
    // The object's popup menu at a screen point; the chosen command goes to the parent.
    virtual void ShowContextMenu(int x, int y, CWnd* parent);

    // The shape drawn into a rectangle in surface units: a white box with a black frame.
    virtual void DrawShape(CDC* dc, const CRect& rect) const;
    // The system cursor of a hit code; 0 for HIT_NONE and unknown codes.
    virtual HCURSOR GetHandleCursor(int hitCode) const;
    // Stores the zoom, then draws the shape, and the handles when selected, at that zoom.
    virtual void PaintScaled(CDC* dc, double zoom);
    // The pixels PaintScaled leaves for the object unselected, without storing the zoom or
    // touching the selection: painters on several threads can share the object. A subclass whose
    // shape reads the stored zoom or selection draws them from the arguments here.
    virtual void PrintScaled(CDC* dc, double zoom) const;
    // The surface rectangle that painting at the zoom may draw in, handles aside: the scaled
    // bounds, unless a subclass draws beyond them. Painters skip objects whose rectangle they
    // do not show.
    virtual CRect GetPaintedRect(double zoom) const;

    virtual CString GetTitle() const;
    virtual void SetTitle(const CString& title);
    virtual CString GetName() const;
    virtual void SetName(const CString& name);

    // The eight handles of a rectangle in surface units, as black squares.
    virtual void DrawHandles(CDC* dc, const CRect& rect) const;
    // The rectangle of a handle for an object occupying the rectangle; the rectangle itself for
    // codes that name no handle.
    virtual CRect GetHandleRect(int hitCode, const CRect& rect) const;

    // The base record without its final ";".
    virtual CString FormatRecord() const;

    // About how many bytes of memory the object holds, itself and its texts included; what an
    // undo snapshot of it costs. A subclass adds what it holds beyond the base.
    virtual std::size_t GetMemorySize() const;
    // Returns the tag before the only ":" and leaves the data part in the text, both trimmed;
    // without exactly one ":" the tag is empty and the text unchanged.
    virtual CString SplitRecordTag(CString& text) const;
    // Reads the seven base fields from a data part, applies them and leaves the fields after them
    // (joined by ",") in the text; false, with nothing changed, for fewer than seven fields.
    virtual bool ParseFields(CString& text);

    // LoadFromRecord on the caller's text: on success the text holds the fields after the seventh.
    bool LoadBaseRecord(CString& record);
    // ParseFields on a view of the data part, without copies: on success the rest is the view of
    // the fields after the seventh.
    bool LoadFields(std::string_view data, std::string_view& rest);

    CString GetTypeName() const { return m_texts->type; }
    void SetTypeName(const CString& type) { ChangeText(&Texts::type, type); }

    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    double GetTop() const { return m_top; }
    double GetBottom() const { return m_bottom; }

    CSize GetHandleSize() const { return m_handleSize; }
    void SetHandleSize(CSize size) { Change(m_handleSize, size); }

    // The zoom of the current or last paint.
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = zoom; }

    // 0: no group.
    int GetGroup() const { return m_group; }
    void SetGroup(int group) { Change(m_group, group); }

    // The dialog is owned elsewhere; the resource id names the template its window is made from.
    void AttachPropertyDialog(CDiagramPropertyDlg* dialog, UINT resourceId);
    CDiagramPropertyDlg* GetPropertyDialog() const { return m_propertyDialog; }

    CDiagramEntityContainer* GetContainer() const { return m_container; }
    void SetContainer(CDiagramEntityContainer* container) { m_container = container; }

    // A number the owning container may give the object to find it again in what it keeps over
    // its objects, without a search; kNoSlot until it does. Copies never take it over.
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    std::uint32_t GetContainerSlot() const { return m_containerSlot; }
    void SetContainerSlot(std::uint32_t slot) { m_containerSlot = slot; }

    // A number from one process-wide sequence, taken anew by every change of what the object
    // saves or shows (bounds, limits, texts, group, selection, a subclass's own data). Two looks
    // at an object that find the same revision saw the same object in the same state, even when
    // the first one was deleted and another made at its address.
    std::uint64_t GetRevision() const { return m_revision; }

protected:
    // What CopyFrom copies, and the group, taken member by member without a setter: a subclass's
    // CloneKeepingGroup copies a whole map this way, in a fraction of the time. The bounds come
    // as they are, the limits not yet applied to them; the copy is in no container and has no
    // dialog, zoom or container slot.
    CDiagramEntity(const CDiagramEntity& source);

    // Every setter that changes a member of the object ends here: the revision moves on and the
    // container whose list holds the object hears of it, so that what it keeps over its objects
    // stays true. Copies share their original's container but not its list, so they tell nobody.
    void Changed();
    // The same for a change of the bounds alone, which the container hears of as such: what it
    // keeps of the names, the selection and the rest may stay as it is.
    void BoundsChanged();
    // Stores the value and reports the change, when it is one.
    template <typename T, typename U>
    void Change(T& member, U&& value)
    {
        if (member == value)
            return;
        member = std::forward<U>(value);
        Changed();
    }
    void ChangeEdge(double& edge, double value);

private:
    // The immutable copy of the object that its container's undo history holds, as long as the
    // object has not changed since: the next snapshot shares it instead of copying again. None
    // once the object has changed.
    const CDiagramEntity* GetUndoCopy() const { return m_undoCopyRevision == m_revision ? m_undoCopy.get() : nullptr; }
    std::shared_ptr<const CDiagramEntity> ShareUndoCopy() const
    {
        return m_undoCopyRevision == m_revision ? m_undoCopy : nullptr;
    }
    // How far the object stands from its copy, which it otherwise equals.
    UndoShift GetUndoShift() const { return m_undoShift; }
    // The copy moved by the shift must equal the object as it is now.
    void SetUndoCopy(std::shared_ptr<const CDiagramEntity> copy, UndoShift shift = {})
    {
        m_undoCopy = std::move(copy);
        m_undoShift = shift;
        m_undoCopyRevision = m_revision;
    }
    // Moves a copy of the history's that is in no diagram yet by the shift of the object it
    // stands for, exactly as that object's bounds are its copy's plus the shift.
    void ShiftForUndo(UndoShift shift);

    // The texts, shared with the copies made member by member (the undo history's) until the
    // object or a copy changes them: the copy of an object that only moved copies a pointer,
    // however long its texts.
    struct Texts {
        CString type;
        CString title;
        CString name;
    };
    // Stores the text, when it differs, in texts of the object's own, and reports the change.
    void ChangeText(CString Texts::*text, const CString& value);

    std::shared_ptr<Texts> m_texts;
    double m_left = 0.0;
    double m_right = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
    CSize m_handleSize;
    CSize m_minimumSize;
    CSize m_maximumSize;
    double m_zoom = 0.0;
    bool m_selected = false;
    int m_group = 0;
    CDiagramPropertyDlg* m_propertyDialog = nullptr;
    UINT m_propertyDialogResource = 0;
    std::uint32_t m_containerSlot = kNoSlot;
    CDiagramEntityContainer* m_container = nullptr;
    std::uint64_t m_revision = NextEntityRevision();
    // Never copied with the object: a copy is another object. Beside the revision, in the order a
    // snapshot reads them.
    std::uint64_t m_undoCopyRevision = 0;
    UndoShift m_undoShift;
    std::shared_ptr<const CDiagramEntity> m_undoCopy;
    // The container whose list holds the object, set by that container alone; its undo history
    // alone keeps the copy.
    CDiagramEntityContainer* m_owner = nullptr;
    friend class CDiagramEntityContainer;
};

// A new group number from one counter for the whole process: 1, 2, 3, ...
int NewGroupNumber();
