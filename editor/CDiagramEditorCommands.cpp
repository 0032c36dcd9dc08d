// SPDX-License-Identifier: GPL-3.0-or-later
// Edit commands on the selection, alignment, single-object commands, placing and the popup menu.

#include <vector>

#include "editor/CDiagramEditor.h"
#include "editor/CDiagramMenu.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/PrefetchAhead.h"
#include "platform/WindowSystem.h"

// Runs the editor's commands by handing the work to the container or to the selected objects.
// Commands that edit the selection take a Snapshot before they change anything, so the state from
// before the edit is the one kept, and they finish with Redraw. The alignment and same-size
// commands share AlignSelection and differ only in the rule they pass to it. Single-object
// commands act only when exactly one object is selected. BeginPlacing sets the mode and the entity
// for placing a new object, and ShowPopup builds its menu on first use.
void CDiagramEditor::SelectAll()
{
    if (!m_container)
        return;
    m_container->SelectAll();
    Redraw();
}

// Walks the container by index until GetAt returns null, which marks the end. It does not redraw,
// so a caller that wants the change seen at once has to call Redraw itself, as OnEditPaste does.
void CDiagramEditor::UnselectAll()
{
    if (!m_container)
        return;
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i)
        object->Select(false);
}

void CDiagramEditor::DeleteSelected()
{
    if (!m_container)
        return;
    m_container->Snapshot();
    m_container->RemoveSelected();
    Redraw();
}

void CDiagramEditor::OnEditCut()
{
    if (!m_container)
        return;
    m_container->Snapshot();
    m_container->CopySelected();
    DeleteSelected();
}

void CDiagramEditor::OnEditCopy()
{
    if (!m_container)
        return;
    m_container->Snapshot();
    m_container->CopySelected();
}

void CDiagramEditor::OnEditPaste()
{
    if (!m_container)
        return;
    // Painting is held back while the selection is cleared and the objects are added, so no
    // half-finished state shows. It must be switched on again before Redraw, since a window with
    // redraw off does not repaint.
    SetRedraw(false);
    m_container->Snapshot();
    // The old selection is cleared before Paste, so objects selected earlier do not stay selected
    // beside whatever Paste adds.
    UnselectAll();
    m_container->Paste();
    SetRedraw(true);
    Redraw();
}

void CDiagramEditor::OnEditUndo()
{
    if (!m_container)
        return;
    m_container->Undo();
    Redraw();
}

void CDiagramEditor::OnEditRedo()
{
    if (!m_container)
        return;
    m_container->Redo();
    Redraw();
}

void CDiagramEditor::OnEditGroup()
{
    if (!m_container)
        return;
    SetRedraw(false);
    m_container->Snapshot();
    m_container->GroupSelected();
    // A group is part of the saved map, so forming one must not pass unnoticed at closing.
    m_container->SetModified(true);
    SetRedraw(true);
    Redraw();
}

void CDiagramEditor::OnEditUngroup()
{
    if (!m_container)
        return;
    SetRedraw(false);
    m_container->Snapshot();
    m_container->UngroupSelected();
    m_container->SetModified(true);
    SetRedraw(true);
    Redraw();
}

// Passes a command id on to the container, which hands it to its objects. The snapshot is taken
// before it is known whether any object acts on the id.
void CDiagramEditor::OnObjectCommand(UINT id)
{
    if (!m_container)
        return;
    m_container->Snapshot();
    m_container->BroadcastCommand(id, true, nullptr, this);
    Redraw();
}

// Applies one rule to each selected object against a common reference, the last entry of the list
// GetSelectedObjects returns. With fewer than two objects there is nothing to align to, so it
// leaves before the snapshot and the modified flag. The template is defined in this source file,
// so new rules belong here too, where the compiler can see its body.
template <class Rule>
void CDiagramEditor::AlignSelection(Rule rule)
{
    if (!m_container)
        return;
    // Gathered once: the rules change bounds only, never who is selected or the order.
    const std::vector<CDiagramEntity*> selected = m_container->GetSelectedObjects();
    if (selected.size() < 2)
        return;
    const CDiagramEntity* reference = selected.back();
    m_container->Snapshot();
    for (std::size_t i = 0; i < selected.size(); ++i) {
        PrefetchAhead(selected, i);
        rule(*selected[i], *reference);
    }
    SetModified(true);
    Redraw();
}

// The reference is itself one of the objects changed, so each rule reads the reference's
// edges before it sets an object's bounds.
void CDiagramEditor::AlignLeft()
{
    AlignSelection([](CDiagramEntity& object, const CDiagramEntity& reference) {
        const double left = reference.GetLeft();
        // The width is carried over, so the object moves without being resized: with the
        // reference's left at 100, an object from 20 to 70 ends up from 100 to 150.
        object.SetBounds(left, object.GetTop(), left + (object.GetRight() - object.GetLeft()), object.GetBottom());
    });
}

void CDiagramEditor::AlignRight()
{
    AlignSelection([](CDiagramEntity& object, const CDiagramEntity& reference) {
        const double right = reference.GetRight();
        // Here the left edge is derived from the right one: with the reference's right at 200, an
        // object from 20 to 70 ends up from 150 to 200.
        object.SetBounds(right - (object.GetRight() - object.GetLeft()), object.GetTop(), right, object.GetBottom());
    });
}

void CDiagramEditor::AlignTop()
{
    AlignSelection([](CDiagramEntity& object, const CDiagramEntity& reference) {
        const double top = reference.GetTop();
        object.SetBounds(object.GetLeft(), top, object.GetRight(), top + (object.GetBottom() - object.GetTop()));
    });
}

void CDiagramEditor::AlignBottom()
{
    AlignSelection([](CDiagramEntity& object, const CDiagramEntity& reference) {
        const double bottom = reference.GetBottom();
        object.SetBounds(object.GetLeft(), bottom - (object.GetBottom() - object.GetTop()), object.GetRight(), bottom);
    });
}

// Gives each object the reference's width and height while its own top left corner stays put, so
// only the right and bottom edges move. The reference gets the size it already has.
void CDiagramEditor::MakeSameSize()
{
    AlignSelection([](CDiagramEntity& object, const CDiagramEntity& reference) {
        const double width = reference.GetRight() - reference.GetLeft();
        const double height = reference.GetBottom() - reference.GetTop();
        object.SetBounds(object.GetLeft(), object.GetTop(), object.GetLeft() + width, object.GetTop() + height);
    });
}

void CDiagramEditor::MakeSameWidth()
{
    AlignSelection([](CDiagramEntity& object, const CDiagramEntity& reference) {
        const double width = reference.GetRight() - reference.GetLeft();
        object.SetBounds(object.GetLeft(), object.GetTop(), object.GetLeft() + width, object.GetBottom());
    });
}

void CDiagramEditor::MakeSameHeight()
{
    AlignSelection([](CDiagramEntity& object, const CDiagramEntity& reference) {
        const double height = reference.GetBottom() - reference.GetTop();
        object.SetBounds(object.GetLeft(), object.GetTop(), object.GetRight(), object.GetTop() + height);
    });
}

void CDiagramEditor::Duplicate()
{
    // The count must not be 1 when there is no container, because m_container is used below
    // without a test of its own. The same holds for the four ordering commands that follow.
    if (GetSelectCount() != 1)
        return;
    CDiagramEntity* object = GetSelectedObject();
    m_container->Snapshot();
    m_container->Duplicate(object);
    // Only the source object is unselected here; the selection state of the copy is left to the
    // container's Duplicate.
    object->Select(false);
    Redraw();
}

void CDiagramEditor::MoveUp()
{
    if (GetSelectCount() != 1)
        return;
    m_container->MoveUp(GetSelectedObject());
    Redraw();
}

void CDiagramEditor::MoveDown()
{
    if (GetSelectCount() != 1)
        return;
    m_container->MoveDown(GetSelectedObject());
    Redraw();
}

void CDiagramEditor::MoveToFront()
{
    if (GetSelectCount() != 1)
        return;
    m_container->MoveToFront(GetSelectedObject());
    Redraw();
}

void CDiagramEditor::MoveToBack()
{
    if (GetSelectCount() != 1)
        return;
    m_container->MoveToBack(GetSelectedObject());
    Redraw();
}

void CDiagramEditor::ShowProperties()
{
    if (GetSelectCount() == 1)
        GetSelectedObject()->ShowPropertyDialog(this, true);
}

// Asks each object that is not selected to hide its property dialog, by passing false where
// ShowProperties passes true.
void CDiagramEditor::HideUnselectedProperties()
{
    if (!m_container)
        return;
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i)
        if (!object->IsSelected())
            object->ShowPropertyDialog(this, false);
}

// Takes ownership in either case: without a container the object is destroyed when the parameter
// goes out of scope, so a caller must not keep a raw pointer to it.
void CDiagramEditor::AddEntity(std::unique_ptr<CDiagramEntity> object)
{
    if (m_container)
        m_container->Add(std::move(object));
}

void CDiagramEditor::SetEntityRect(CDiagramEntity* object, const CRect& rect) { object->SetBoundsRect(rect); }

// Starts placing the given object, or ends placing when given null. The mode set here is what
// ChooseCursor tests to keep the cross on later cursor messages; the direct SetCursor calls change
// the pointer at once, without waiting for the mouse to move.
void CDiagramEditor::BeginPlacing(std::unique_ptr<CDiagramEntity> object)
{
    m_placingEntity = std::move(object);
    if (m_placingEntity) {
        m_placingActive = true;
        m_mode = MODE_PLACING;
        ::SetCursor(LoadCursor(IDC_CROSS));
    } else {
        m_placingActive = false;
        m_mode = MODE_NONE;
        ::SetCursor(LoadCursor(IDC_ARROW));
    }
}

// Passing null is allowed: the next ShowPopup then creates a plain CDiagramMenu.
void CDiagramEditor::SetPopupMenu(std::unique_ptr<CDiagramMenu> menu) { m_popupMenu = std::move(menu); }

// The position is in screen coordinates, as TrackPopupMenu expects. The editor is passed as the
// owner window, so the chosen command arrives here as a message. Nothing is shown if GetPopupMenu
// returns null.
void CDiagramEditor::ShowPopup(int x, int y)
{
    if (!m_popupMenu)
        m_popupMenu = std::make_unique<CDiagramMenu>();
    if (CMenu* menu = m_popupMenu->GetPopupMenu(this))
        menu->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, this);
}
