// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CMenu;
class QMenu;

// Fills the Qt menu with the menu's items: texts with their "&" mnemonics and "\t" shortcut
// texts, separators, greyed and disabled items shown disabled, checked items checked, and
// sub-menus. Each command item carries its id as the action's data (an unsigned int).
void BuildQMenu(const CMenu& menu, QMenu& target);
