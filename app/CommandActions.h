// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <map>

#include "app/CommandTable.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// A table's commands on a window: one action per command, shared by its menu items, its
// toolbar button and its accelerators (which work whichever menu is shown), and the one place
// where a command is carried out and greyed.
class CommandActions : public QObject {
    Q_OBJECT
public:
    // objects tells what the commands work on at the moment they run or are greyed.
    CommandActions(CommandTable table, std::function<CommandRow::Objects()> objects, QWidget* window);

    // None for a command the table does not have.
    QAction* Action(UINT id) const;
    // Puts the popups of the menu resource on the bar in place of those it had; each greys its
    // items as it opens. The popups, in order.
    QList<QMenu*> FillMenuBar(QMenuBar* bar, UINT menuId);
    void FillToolBar(QToolBar* bar) const;

    // Carries the command out when it is not greyed, then updates every command's state.
    void Run(UINT id);
    // Greys, enables and checks every action for the current state.
    void Update();

private:
    QMenu* BuildPopup(const CommandTable::MenuEntry& popup, QWidget* parent);
    bool IsEnabled(const CommandRow& row, const CommandRow::Objects& objects) const;

    CommandTable m_table;
    std::function<CommandRow::Objects()> m_objects;
    std::map<UINT, QAction*> m_actions;
    QList<QMenu*> m_popups;
};
