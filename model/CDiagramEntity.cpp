// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include <atomic>

#include "model/CDiagramEntityContainer.h"
#include "model/CDiagramPropertyDlg.h"
#include "model/DiagramConstants.h"
#include "model/EntityGeometry.h"
#include "model/UndoMemory.h"

CDiagramEntity::CDiagramEntity() : m_texts(std::make_shared<Texts>())
{
    ResetToDefaults();
    SetTypeName("basic");
    SetGroup(0);
}

CDiagramEntity::CDiagramEntity(const CDiagramEntity& source)
    : CObject(),
      m_texts(source.m_texts),
      m_left(source.m_left),
      m_right(source.m_right),
      m_top(source.m_top),
      m_bottom(source.m_bottom),
      m_handleSize(source.m_handleSize),
      m_minimumSize(source.m_minimumSize),
      m_maximumSize(source.m_maximumSize),
      m_selected(source.m_selected),
      m_group(source.m_group)
{
}

CDiagramEntity::~CDiagramEntity() = default;

void CDiagramEntity::ResetToDefaults()
{
    // The bounds go first, under the limits still in force; every caller sets them again.
    SetBounds(0.0, 0.0, 0.0, 0.0);
    SetHandleSize(CSize(8, 8));
    SetSizeConstraints(CSize(1, 1), CSize(-1, -1));
    Select(false);
    SetContainer(nullptr);
    SetName("");
}

std::unique_ptr<CDiagramEntity> CDiagramEntity::CloneEntity() const
{
    auto clone = std::make_unique<CDiagramEntity>();
    clone->CopyFrom(this);
    return clone;
}

std::unique_ptr<CDiagramEntity> CDiagramEntity::CloneKeepingGroup() const
{
    std::unique_ptr<CDiagramEntity> copy = CloneEntity();
    copy->SetGroup(GetGroup());
    copy->SetContainer(nullptr);
    return copy;
}

std::shared_ptr<const CDiagramEntity> CDiagramEntity::ShareKeepingGroup(UndoMemory& memory) const
{
    std::unique_ptr<CDiagramEntity> copy = CloneKeepingGroup();
    const std::size_t bytes = copy->GetMemorySize();
    return memory.Share(std::move(copy), bytes);
}

void CDiagramEntity::CopyFrom(const CDiagramEntity* source)
{
    ResetToDefaults();
    SetHandleSize(source->GetHandleSize());
    SetSizeConstraints(source->GetMinimumSize(), source->GetMaximumSize());
    Select(source->IsSelected());
    SetTypeName(source->GetTypeName());
    SetTitle(source->GetTitle());
    SetName(source->GetName());
    SetBounds(source->GetLeft(), source->GetTop(), source->GetRight(), source->GetBottom());
    // The container last: the copy is none of its objects, so neither the selection (of a group)
    // nor the copy's changes may reach it, and a clipboard copy's container may be gone.
    SetContainer(source->GetContainer());
}

CString CDiagramEntity::ExportText(UINT) const { return CString(); }

CRect CDiagramEntity::GetRect() const
{
    return CRect(TruncateToInt(GetLeft()), TruncateToInt(GetTop()), TruncateToInt(GetRight()),
                 TruncateToInt(GetBottom()));
}

void CDiagramEntity::SetBounds(double left, double top, double right, double bottom)
{
    const bool copied = GetUndoCopy() != nullptr;
    const UndoShift::Bounds before{m_left, m_top, m_right, m_bottom};
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);

    // Each test reads the rectangle again and the maximum comes last, so it wins over a larger minimum.
    // Bounds within the limits, as a move leaves them, pass every test: one look suffices.
    const CSize minimum = GetMinimumSize();
    const CSize maximum = GetMaximumSize();
    if (!WithinSizeLimits(GetRect(), minimum, maximum)) {
        if (minimum.cx != -1 && RectWidth(GetRect()) < minimum.cx)
            SetRight(GetLeft() + minimum.cx);
        if (minimum.cy != -1 && RectHeight(GetRect()) < minimum.cy)
            SetBottom(GetTop() + minimum.cy);
        if (maximum.cx != -1 && RectWidth(GetRect()) > maximum.cx)
            SetRight(GetLeft() + maximum.cx);
        if (maximum.cy != -1 && RectHeight(GetRect()) > maximum.cy)
            SetBottom(GetTop() + maximum.cy);
    }
    // Only moved, the object still equals its undo copy, shifted. The bounds are read back one
    // by one, as loads the compiler may not merge: one wide load of two edges the setters have
    // just stored one by one waits until the stores have reached the cache, which for an object
    // of a bulk move is most of the time that move takes.
    if (copied && m_undoCopyRevision != m_revision) {
        const auto edge = [](double& value) { return std::atomic_ref<double>(value).load(std::memory_order_relaxed); };
        if (m_undoShift.Follow(before, UndoShift::Bounds{edge(m_left), edge(m_top), edge(m_right), edge(m_bottom)}))
            m_undoCopyRevision = m_revision;
    }

    if (m_propertyDialog)
        m_propertyDialog->SetValues();
}

void CDiagramEntity::ShiftForUndo(UndoShift shift)
{
    m_left += shift.dx;
    m_right += shift.dx;
    m_top += shift.dy;
    m_bottom += shift.dy;
    BoundsChanged();
}

void CDiagramEntity::SetBoundsRect(const CRect& rect)
{
    CRect normalized = rect;
    normalized.NormalizeRect();
    SetBounds(normalized.left, normalized.top, normalized.right, normalized.bottom);
}

void CDiagramEntity::OffsetBounds(double dx, double dy)
{
    SetBounds(GetLeft() + dx, GetTop() + dy, GetRight() + dx, GetBottom() + dy);
}

void CDiagramEntity::SetLeft(double left) { ChangeEdge(m_left, left); }
void CDiagramEntity::SetRight(double right) { ChangeEdge(m_right, right); }
void CDiagramEntity::SetTop(double top) { ChangeEdge(m_top, top); }
void CDiagramEntity::SetBottom(double bottom) { ChangeEdge(m_bottom, bottom); }

void CDiagramEntity::ChangeEdge(double& edge, double value)
{
    if (edge == value)
        return;
    edge = value;
    BoundsChanged();
}

void CDiagramEntity::SetMinimumSize(CSize minimum) { Change(m_minimumSize, minimum); }
CSize CDiagramEntity::GetMinimumSize() const { return m_minimumSize; }
void CDiagramEntity::SetMaximumSize(CSize maximum) { Change(m_maximumSize, maximum); }
CSize CDiagramEntity::GetMaximumSize() const { return m_maximumSize; }

void CDiagramEntity::SetSizeConstraints(CSize minimum, CSize maximum)
{
    SetMinimumSize(minimum);
    SetMaximumSize(maximum);
}

void CDiagramEntity::Select(bool selected)
{
    Change(m_selected, selected);
    if (selected && GetGroup() != 0 && GetContainer())
        GetContainer()->BroadcastCommand(CMD_SELECTGROUP, false, this, nullptr);
}

bool CDiagramEntity::IsSelected() const { return m_selected; }

CString CDiagramEntity::GetTitle() const { return m_texts->title; }
void CDiagramEntity::SetTitle(const CString& title) { ChangeText(&Texts::title, title); }
CString CDiagramEntity::GetName() const { return m_texts->name; }
void CDiagramEntity::SetName(const CString& name) { ChangeText(&Texts::name, name); }

void CDiagramEntity::ChangeText(CString Texts::*text, const CString& value)
{
    if ((*m_texts).*text == value)
        return;
    // A count of one: no copy shares them, and none is made of an object while it changes.
    if (m_texts.use_count() > 1)
        m_texts = std::make_shared<Texts>(*m_texts);
    (*m_texts).*text = value;
    Changed();
}

void CDiagramEntity::Changed()
{
    m_revision = NextEntityRevision();
    if (m_owner)
        m_owner->OnEntityChanged(this);
}

void CDiagramEntity::BoundsChanged()
{
    m_revision = NextEntityRevision();
    if (m_owner)
        m_owner->OnEntityBoundsChanged(this);
}

void CDiagramEntity::AttachPropertyDialog(CDiagramPropertyDlg* dialog, UINT resourceId)
{
    m_propertyDialog = dialog;
    m_propertyDialogResource = resourceId;
    if (dialog)
        dialog->SetEntity(this);
}

std::uint64_t NextEntityRevision()
{
    // Each thread takes its numbers in blocks: threads that make objects side by side (a file read
    // in chunks) would otherwise all wait on the one counter, a dozen times per object. The numbers
    // stay unique, which is all that anything asks of them; between threads their order is not
    // that of time.
    constexpr std::uint64_t kBlock = 4096;
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::uint64_t next = 0;
    thread_local std::uint64_t end = 0;
    if (next == end) {
        next = counter.fetch_add(kBlock, std::memory_order_relaxed) + 1;
        end = next + kBlock;
    }
    return next++;
}

int NewGroupNumber()
{
    static int counter = 0;
    return ++counter;
}
