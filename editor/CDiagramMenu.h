// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CMenu.h"

class CDiagramEditor;
class CDiagramEntityContainer;

// Builds the canvas popup menu: Cut, Copy, Paste, Group and Ungroup, then Undo and Redo, greyed
// by what the canvas can do at the moment. A derived canvas hands the canvas a builder of its own.
class CDiagramMenu {
public:
    CDiagramMenu() = default;
    virtual ~CDiagramMenu();
    CDiagramMenu(const CDiagramMenu&) = delete;
    CDiagramMenu& operator=(const CDiagramMenu&) = delete;

    // Made on the first call and reused; the items' states are set on every call.
    virtual CMenu* GetPopupMenu(CDiagramEditor* editor);

    // Undo and Redo below a separator at the end of a canvas popup, greyed while the history
    // holds no step that way.
    static void AppendUndoRedo(CMenu& menu);
    static void EnableUndoRedo(CMenu& menu, const CDiagramEntityContainer* container);

protected:
    CMenu m_menu;
};
