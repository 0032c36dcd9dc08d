// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/CDiagramMenu.h"

// The popup menu of the network canvas, menu resource 133: Cut, Copy, Paste, Link, Break link
// and Link Label..., each greyed when the canvas cannot carry it out at the moment.
class CNetworkEditorMenu : public CDiagramMenu {
public:
    // Loads the menu on the first call (none while it cannot be loaded) and sets its states.
    CMenu* GetPopupMenu(CDiagramEditor* editor) override;
};
