// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CDiagramMenu.h"

#include "editor/CDiagramEditor.h"
#include "editor/EditorCommands.h"
#include "model/CDiagramEntityContainer.h"

// Keeps one popup for the life of the builder and hands out a pointer to it. GetPopupMenu fills
// the menu when it does not exist yet, then reads the selection, the paste count and the undo
// history from the editor and its container to grey the items. The two Undo/Redo helpers keep no
// state and work on whatever menu they are given. The destructor destroys the menu if one was
// made.
CDiagramMenu::~CDiagramMenu()
{
    if (m_menu.IsCreated())
        m_menu.DestroyMenu();
}

CMenu* CDiagramMenu::GetPopupMenu(CDiagramEditor* editor)
{
    // If the popup cannot be created nothing is appended, and the next call tries again.
    if (!m_menu.IsCreated() && m_menu.CreatePopupMenu()) {
        m_menu.AppendMenu(MF_STRING, ID_EDIT_CUT, "Cut");
        m_menu.AppendMenu(MF_STRING, ID_EDIT_COPY, "Copy");
        m_menu.AppendMenu(MF_STRING, ID_EDIT_PASTE, "Paste");
        m_menu.AppendMenu(MF_SEPARATOR);
        m_menu.AppendMenu(MF_STRING, ID_EDIT_GROUP, "Group");
        m_menu.AppendMenu(MF_STRING, ID_EDIT_UNGROUP, "Ungroup");
        AppendUndoRedo(m_menu);
    }
    const UINT selection = editor->IsAnyObjectSelected() ? MF_ENABLED : MF_GRAYED;
    CDiagramEntityContainer* container = editor->GetContainer();
    const UINT paste = container && container->GetPasteCount() != 0 ? MF_ENABLED : MF_GRAYED;
    // Grouping takes two objects. Ungroup shares this state, so with one object selected both are
    // grey.
    const UINT group = editor->GetSelectCount() >= 2 ? MF_ENABLED : MF_GRAYED;
    m_menu.EnableMenuItem(ID_EDIT_CUT, MF_BYCOMMAND | selection);
    m_menu.EnableMenuItem(ID_EDIT_COPY, MF_BYCOMMAND | selection);
    m_menu.EnableMenuItem(ID_EDIT_PASTE, MF_BYCOMMAND | paste);
    m_menu.EnableMenuItem(ID_EDIT_GROUP, MF_BYCOMMAND | group);
    m_menu.EnableMenuItem(ID_EDIT_UNGROUP, MF_BYCOMMAND | group);
    EnableUndoRedo(m_menu, container);
    // The menu stays a member, so the pointer is good only while this builder lives.
    return &m_menu;
}

void CDiagramMenu::AppendUndoRedo(CMenu& menu)
{
    // Below the items the menu always had, so that each keeps its place.
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_EDIT_UNDO, "Undo");
    menu.AppendMenu(MF_STRING, ID_EDIT_REDO, "Redo");
}

void CDiagramMenu::EnableUndoRedo(CMenu& menu, const CDiagramEntityContainer* container)
{
    // Without a container there is no history, and both items go grey.
    const bool undo = container && container->GetUndoCount() > 0;
    const bool redo = container && container->GetRedoCount() > 0;
    menu.EnableMenuItem(ID_EDIT_UNDO, MF_BYCOMMAND | (undo ? MF_ENABLED : MF_GRAYED));
    menu.EnableMenuItem(ID_EDIT_REDO, MF_BYCOMMAND | (redo ? MF_ENABLED : MF_GRAYED));
}
