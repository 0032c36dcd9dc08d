// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "app/CommandRow.h"

// A list of commands in the order their menu items stand, and the layouts of the menus and the
// toolbar made from it. The shell's is ShellCommands(); a table is a value, so a copy can take
// further rows.
class CommandTable {
public:
    // One entry of a menu as it is shown.
    struct MenuEntry {
        enum class Kind { Command, Separator, Popup };
        Kind kind = Kind::Separator;
        UINT id = 0;  // of a command
        const char* title = nullptr;  // of a popup
        std::vector<MenuEntry> items{};  // of a popup
    };

    CommandTable() = default;
    explicit CommandTable(std::vector<CommandRow> rows);

    // After the rows there are. A row the table cannot show (no id, an id or toolbar place
    // taken, a menu item without popup or text, a button without icon) throws std::logic_error.
    void Add(CommandRow row);

    const std::vector<CommandRow>& Rows() const { return m_rows; }
    const CommandRow* Find(UINT id) const;

    // The popups of menu resource IDR_MAINFRAME or IDR_TARNWITYPE, with their items, separators
    // and sub-menus; a popup with nothing in that menu is left out.
    std::vector<MenuEntry> MenuBar(UINT menuId) const;
    // The toolbar's buttons from left to right, 0 for a gap.
    std::vector<UINT> ToolBar() const;

private:
    std::vector<CommandRow> m_rows;
};
