// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include "model/CDiagramEntityContainer.h"
#include "model/CDiagramPropertyDlg.h"
#include "model/DiagramConstants.h"
#include "platform/CMenu.h"

bool CDiagramEntity::HandleCommand(UINT command, CDiagramEntity* sender, CWnd* parent)
{
    if (command == CMD_SELECTGROUP) {
        // Set directly, not through Select, so that the group is not broadcast again. Never
        // reported as handled, so that the broadcast reaches every member.
        if (sender && sender != this && sender->GetGroup() == GetGroup())
            Change(m_selected, true);
        return false;
    }
    if (!IsSelected())
        return false;
    if (command == CMD_PROPERTIES) {
        ShowPropertyDialog(parent, true);
        return true;
    }
    CDiagramEntityContainer* container = GetContainer();
    if (!container)
        return false;
    switch (command) {
    case CMD_CUT:
        // This object is deleted by the call: nothing of it may be touched afterwards.
        container->Cut(this);
        return true;
    case CMD_COPY: container->Copy(this); return true;
    case CMD_DUPLICATE:
        container->Duplicate(this);
        Select(false);
        return true;
    case CMD_UP: container->MoveUp(this); return true;
    case CMD_DOWN: container->MoveDown(this); return true;
    case CMD_FRONT: container->MoveToFront(this); return true;
    case CMD_BACK: container->MoveToBack(this); return true;
    default: return false;
    }
}

void CDiagramEntity::ShowContextMenu(int x, int y, CWnd* parent)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, CMD_CUT, "Cut");
    menu.AppendMenu(MF_STRING, CMD_COPY, "Copy");
    menu.AppendMenu(MF_STRING, CMD_DUPLICATE, "Duplicate");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, CMD_UP, "Up");
    menu.AppendMenu(MF_STRING, CMD_DOWN, "Down");
    menu.AppendMenu(MF_STRING, CMD_FRONT, "To front");
    menu.AppendMenu(MF_STRING, CMD_BACK, "To back");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, CMD_PROPERTIES, "Properties");
    // The chosen item reaches the parent as a command; it is not handled here.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, parent);
    menu.DestroyMenu();
}

void CDiagramEntity::ShowPropertyDialog(CWnd* parent, bool show)
{
    CDiagramPropertyDlg* dialog = GetPropertyDialog();
    if (!dialog)
        return;
    if (show) {
        // Made on the first showing, and again when its window went with the window it was made
        // over; a failed creation leaves nothing to show.
        if (!dialog->GetSafeHwnd())
            dialog->Create(m_propertyDialogResource, parent);
        // The canvas it is opened from now, also when another one opened it first.
        dialog->SetRedrawWnd(parent);
        dialog->ShowWindow(SW_SHOW);
        dialog->SetValues();
        dialog->SetFocus();
    } else if (dialog->GetSafeHwnd()) {
        dialog->ShowWindow(SW_HIDE);
    }
}
