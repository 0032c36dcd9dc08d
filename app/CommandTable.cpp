// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/AppResources.h"

namespace {

// The menus of every resource at once: an item missing from one menu still counts for the
// groups of the items after it.
struct MenuNode {
    const char* title = nullptr;  // a popup's; null for a command
    UINT id = 0;
    // The value of the enclosing popup's groupsBegun when this item was added; it can be compared
    // only with items of the same popup.
    int group = 0;
    int groupsBegun = 0;  // in a popup: the groups its items have begun so far
    std::vector<MenuNode> items{};
};

bool IsInMenu(const CommandRow& row, UINT menuId)
{
    switch (row.menus) {
    case CommandRow::Menus::None: return false;
    case CommandRow::Menus::WithoutMap: return menuId == IDR_MAINFRAME;
    case CommandRow::Menus::WithMap: return menuId == IDR_TARNWITYPE;
    case CommandRow::Menus::Both: return menuId == IDR_MAINFRAME || menuId == IDR_TARNWITYPE;
    }
    return false;
}

// Adds the rows in order, opening a popup at the first row that names it and reusing it for later
// rows. Titles must match exactly, ampersand included, or a second popup appears.
MenuNode Tree(const std::vector<CommandRow>& rows)
{
    MenuNode bar;
    for (const CommandRow& row : rows) {
        if (row.menus == CommandRow::Menus::None)
            continue;
        // One row begins at most one group, at the outermost item it creates. If a row with
        // beginsGroup is the first to name "&Align" inside an existing "&Arrange", the sub-menu
        // starts a group in "&Arrange" and the command inside "&Align" starts none.
        bool groupTaken = false;
        auto newItem = [&](MenuNode& popup, MenuNode item) -> MenuNode& {
            if (row.beginsGroup && !groupTaken)
                ++popup.groupsBegun;
            groupTaken = true;
            item.group = popup.groupsBegun;
            popup.items.push_back(std::move(item));
            return popup.items.back();
        };
        MenuNode* popup = &bar;
        for (const char* title : row.popup) {
            if (!title)
                break;
            auto open = std::find_if(popup->items.begin(), popup->items.end(), [title](const MenuNode& item) {
                return item.title && std::strcmp(item.title, title) == 0;
            });
            // The pointer stays valid for the rest of the row, because later items are pushed only
            // into the popup it points to, not into the list that holds that popup.
            popup = open != popup->items.end() ? &*open : &newItem(*popup, MenuNode{.title = title});
        }
        newItem(*popup, MenuNode{.id = row.id});
    }
    return bar;
}

std::vector<CommandTable::MenuEntry> Shown(const CommandTable& table, const MenuNode& popup, UINT menuId)
{
    using Entry = CommandTable::MenuEntry;
    std::vector<Entry> shown;
    int lastGroup = 0;
    for (const MenuNode& item : popup.items) {
        Entry entry;
        if (item.title) {
            entry = Entry{.kind = Entry::Kind::Popup, .title = item.title, .items = Shown(table, item, menuId)};
            // A popup left empty is skipped before lastGroup changes, so it causes no separator.
            if (entry.items.empty())
                continue;
        } else if (IsInMenu(*table.Find(item.id), menuId)) {
            entry = Entry{.kind = Entry::Kind::Command, .id = item.id};
        } else {
            continue;
        }
        // Compares with the last shown item, not the last one in the tree. With items of groups 0,
        // 1 and 2 where the one of group 1 is not in this menu, 0 is followed by 2 and a single
        // separator stands between them. A default Entry is a separator.
        if (!shown.empty() && item.group != lastGroup)
            shown.push_back(Entry{});
        lastGroup = item.group;
        shown.push_back(std::move(entry));
    }
    return shown;
}

void Refuse(const CommandRow& row, const char* why)
{
    throw std::logic_error("command " + std::to_string(row.id) + ": " + why);
}

}

CommandTable::CommandTable(std::vector<CommandRow> rows)
{
    for (CommandRow& row : rows)
        Add(std::move(row));
}

void CommandTable::Add(CommandRow row)
{
    // Zero is kept free because ToolBar returns it for a gap.
    if (row.id == 0)
        Refuse(row, "no id");
    if (Find(row.id))
        Refuse(row, "the id is taken");
    if (row.menus != CommandRow::Menus::None && (!row.popup[0] || !row.text))
        Refuse(row, "a menu item needs a popup and a text");
    if (row.toolbarSlot > 0 && !row.icon)
        Refuse(row, "a toolbar button needs an icon");
    if (row.toolbarSlot > 0 && std::any_of(m_rows.begin(), m_rows.end(), [&](const CommandRow& other) {
            return other.toolbarSlot == row.toolbarSlot;
        }))
        Refuse(row, "the toolbar place is taken");
    m_rows.push_back(std::move(row));
}

// The pointer leads into m_rows, so a later Add can invalidate it.
const CommandRow* CommandTable::Find(UINT id) const
{
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [id](const CommandRow& row) { return row.id == id; });
    return it == m_rows.end() ? nullptr : &*it;
}

std::vector<CommandTable::MenuEntry> CommandTable::MenuBar(UINT menuId) const
{
    // A menu bar has no separators: its popups' groups do not count.
    std::vector<MenuEntry> popups = Shown(*this, Tree(m_rows), menuId);
    // Only the top level is filtered; separators inside the popups stay.
    std::erase_if(popups, [](const MenuEntry& entry) { return entry.kind == MenuEntry::Kind::Separator; });
    return popups;
}

std::vector<UINT> CommandTable::ToolBar() const
{
    std::vector<const CommandRow*> buttons;
    for (const CommandRow& row : m_rows)
        if (row.toolbarSlot > 0)
            buttons.push_back(&row);
    // Add refuses a place that is taken, so no two buttons compare equal and the order is fully
    // determined.
    std::sort(buttons.begin(), buttons.end(),
              [](const CommandRow* a, const CommandRow* b) { return a->toolbarSlot < b->toolbarSlot; });
    std::vector<UINT> ids;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Places 1, 2 and 5 give two ids, one 0 and the third id: a gap yields one 0 however wide
        // it is, and none comes before the first button.
        if (i > 0 && buttons[i]->toolbarSlot > buttons[i - 1]->toolbarSlot + 1)
            ids.push_back(0);
        ids.push_back(buttons[i]->id);
    }
    return ids;
}
