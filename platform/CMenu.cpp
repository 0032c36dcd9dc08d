// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CMenu.h"

#include "platform/ResourceRegistry.h"
#include "platform/WindowSystem.h"

// Builds, copies and searches a menu tree held in memory, and turns to the window system only to
// show it. Copies are deep, since each item owns its sub-menu. Items can be appended and the menu
// shown only while m_created is set, and EnableMenuItem and GetMenuState both find their item
// through FindItem.
CMenu::CMenu(const CMenu& other) : m_created(other.m_created)
{
    for (const Item& item : other.m_items) {
        Item copy;
        copy.flags = item.flags;
        copy.id = item.id;
        copy.text = item.text;
        if (item.subMenu)
            copy.subMenu = std::make_unique<CMenu>(*item.subMenu);
        m_items.push_back(std::move(copy));
    }
}

CMenu& CMenu::operator=(const CMenu& other)
{
    // The temporary is a full copy and is then moved in, so this does not call itself, and the old
    // items last until the copy is complete.
    if (this != &other)
        *this = CMenu(other);
    return *this;
}

bool CMenu::CreatePopupMenu()
{
    m_items.clear();
    m_created = true;
    return true;
}

bool CMenu::LoadMenu(UINT resourceId)
{
    const CMenu* resource = ResourceRegistry::FindMenu(resourceId);
    if (!resource)
        return false;
    *this = *resource;
    // Set whatever the resource's own flag says, so that the loaded copy can be shown and
    // extended.
    m_created = true;
    return true;
}

bool CMenu::DestroyMenu()
{
    bool was = m_created;
    m_items.clear();
    m_created = false;
    return was;
}

bool CMenu::AppendMenu(UINT flags, UINT id, const CString& text)
{
    if (!m_created)
        return false;
    Item item;
    item.flags = flags;
    item.id = (flags & MF_SEPARATOR) ? 0 : id;
    item.text = text;
    m_items.push_back(std::move(item));
    return true;
}

bool CMenu::AppendSubMenu(CMenu subMenu, const CString& text)
{
    if (!m_created)
        return false;
    Item item;
    item.flags = MF_POPUP;
    item.text = text;
    item.subMenu = std::make_unique<CMenu>(std::move(subMenu));
    m_items.push_back(std::move(item));
    return true;
}

CMenu::Item* CMenu::FindItem(UINT idOrPosition, UINT byFlags)
{
    // A position counts only this menu's own items; sub-menus are not entered.
    if (byFlags & MF_BYPOSITION)
        return idOrPosition < m_items.size() ? &m_items[idOrPosition] : nullptr;
    // Depth first in item order, so the first of several equal ids wins. An item with a sub-menu
    // is never matched itself, only what lies inside it.
    for (Item& item : m_items) {
        if (item.subMenu) {
            if (Item* inner = item.subMenu->FindItem(idOrPosition, byFlags))
                return inner;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == idOrPosition) {
            return &item;
        }
    }
    return nullptr;
}

int CMenu::EnableMenuItem(UINT idOrPosition, UINT enable)
{
    Item* item = FindItem(idOrPosition, enable);
    if (!item)
        return -1;
    int previous = static_cast<int>(item->flags & (MF_GRAYED | MF_DISABLED));
    // Only the two state bits change: enabling a grayed, checked item returns MF_GRAYED and leaves
    // it checked. The mask also keeps MF_BYPOSITION in the argument out of the item's flags.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::GetMenuState(UINT idOrPosition, UINT byFlags) const
{
    const Item* item = const_cast<CMenu*>(this)->FindItem(idOrPosition, byFlags);
    return item ? item->flags : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || position >= GetMenuItemCount())
        return static_cast<UINT>(-1);
    const Item& item = m_items[position];
    return item.subMenu ? static_cast<UINT>(-1) : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || position >= GetMenuItemCount())
        return nullptr;
    return m_items[position].subMenu.get();
}

bool CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner)
{
    WindowSystem* system = WindowSystem::Current();
    if (!system || !m_created)
        return false;
    UINT chosen = system->TrackPopupMenu(*this, flags, x, y, owner);
    // A result of 0 posts nothing, yet the call still returns true, so true does not mean that an
    // item was chosen.
    if (chosen != 0 && owner)
        system->PostCommand(owner, chosen);
    return true;
}
