// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtPopupMenu.h"

#include <QMenu>

#include "platform/CMenu.h"
#include "platform/qt/paint/QtText.h"

// Walks the menu's items in order and recreates each one in the Qt menu, calling itself for a
// sub-menu so that nested menus are filled before the next item is added.
void BuildQMenu(const CMenu& menu, QMenu& target)
{
    for (const CMenu::Item& item : menu.GetItems()) {
        const bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        if (item.flags & MF_SEPARATOR) {
            target.addSeparator();
        } else if (item.subMenu) {
            QMenu* sub = target.addMenu(ToQString(item.text));
            sub->setEnabled(enabled);
            BuildQMenu(*item.subMenu, *sub);
        } else {
            QAction* action = target.addAction(ToQString(item.text));
            // QtWindowSystem::TrackPopupMenu reads the id back from the chosen action.
            action->setData(item.id);
            action->setEnabled(enabled);
            if (item.flags & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
}
