// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/WindowConstants.h"

class CWnd;

// A menu: items with command ids, texts and states, separators and sub-menus.
// It is plain data; the window system shows it.
class CMenu {
public:
    struct Item {
        UINT flags = MF_STRING;  // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED
        UINT id = 0;
        CString text;
        std::unique_ptr<CMenu> subMenu;
    };

    CMenu() = default;
    CMenu(const CMenu& other);
    CMenu& operator=(const CMenu& other);
    CMenu(CMenu&&) = default;
    CMenu& operator=(CMenu&&) = default;

    bool CreatePopupMenu();
    bool CreateMenu() { return CreatePopupMenu(); }
    // The menu resource with that number (see ResourceRegistry); false when there is none.
    bool LoadMenu(UINT resourceId);
    bool DestroyMenu();
    bool IsCreated() const { return m_created; }

    bool AppendMenu(UINT flags, UINT id = 0, const CString& text = CString());
    // Appends a sub-menu (MF_POPUP).
    bool AppendSubMenu(CMenu subMenu, const CString& text);
    // MF_BYCOMMAND (searching sub-menus too) or MF_BYPOSITION; MF_ENABLED, MF_GRAYED or MF_DISABLED.
    // Returns the previous state, or -1 when there is no such item.
    int EnableMenuItem(UINT idOrPosition, UINT enable);
    UINT GetMenuState(UINT idOrPosition, UINT byFlags) const;

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // The command id at the position; 0 for a separator, -1 for a sub-menu or no item.
    UINT GetMenuItemID(int position) const;
    CMenu* GetSubMenu(int position) const;
    const std::vector<Item>& GetItems() const { return m_items; }

    // Shows the menu at a screen point; the chosen item comes to the owner's OnCommand
    // after the current message has been handled.
    bool TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

private:
    Item* FindItem(UINT idOrPosition, UINT byFlags);

    std::vector<Item> m_items;
    bool m_created = false;
};
