// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CMenu.h"

class CDiagramEditor;

// Builds the canvas popup menu: Cut, Copy, Paste, Group and Ungroup, greyed by what the
// canvas can do at the moment. A derived canvas hands the canvas a builder of its own.
class CDiagramMenu {
public:
    CDiagramMenu() = default;
    virtual ~CDiagramMenu();
    CDiagramMenu(const CDiagramMenu&) = delete;
    CDiagramMenu& operator=(const CDiagramMenu&) = delete;

    // Made on the first call and reused; the items' states are set on every call.
    virtual CMenu* GetPopupMenu(CDiagramEditor* editor);

protected:
    CMenu m_menu;
};
