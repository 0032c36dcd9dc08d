// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <utility>

namespace {

// The status-bar prompt before "\n", the tooltip after it.
std::pair<QString, QString> PromptAndTooltip(const char* text)
{
    // A null text counts as empty. "Save the map\nSave" splits into the prompt "Save the map" and
    // the tooltip "Save"; text without a newline is all prompt, and its tooltip is empty.
    const QString both = QString::fromUtf8(text ? text : "");
    const qsizetype newline = both.indexOf(QLatin1Char('\n'));
    return newline < 0 ? std::pair(both, QString()) : std::pair(both.left(newline), both.mid(newline + 1));
}

bool IsThere(CommandRow::Target target, const CommandRow::Objects& objects)
{
    switch (target) {
    case CommandRow::Target::Application: return objects.app;
    case CommandRow::Target::Frame: return objects.frame;
    case CommandRow::Target::Document: return objects.document;
    case CommandRow::Target::View: return objects.view;
    case CommandRow::Target::Canvas: return objects.canvas;
    }
    return false;
}

}

CommandActions::CommandActions(CommandTable table, std::function<CommandRow::Objects()> objects, QWidget* window)
    : QObject(window), m_table(std::move(table)), m_objects(std::move(objects))
{
    for (const CommandRow& row : m_table.Rows()) {
        const auto [prompt, tooltip] = PromptAndTooltip(row.prompt);
        // A command that no menu shows goes by its tooltip.
        auto* action = new QAction(row.text ? QString::fromUtf8(row.text) : tooltip, window);
        action->setStatusTip(prompt);
        action->setToolTip(tooltip);
        if (row.icon)
            action->setIcon(row.icon());
        if (row.keys)
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        // Only rows with a checked predicate get a check mark, the same rows whose mark Update
        // sets.
        action->setCheckable(static_cast<bool>(row.checked));
        // The id is captured by value and Run looks the row up again, so menu, toolbar and keys
        // all pass the same check.
        connect(action, &QAction::triggered, this, [this, id = row.id] { Run(id); });
        // Being on the window itself keeps the action's keys working while no menu holds it.
        window->addAction(action);
        m_actions[row.id] = action;
    }
}

QAction* CommandActions::Action(UINT id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QList<QMenu*> CommandActions::FillMenuBar(QMenuBar* bar, UINT menuId)
{
    bar->clear();
    // One of them may be emitting the signal that led here.
    for (QMenu* old : m_popups)
        old->deleteLater();
    m_popups.clear();
    for (const CommandTable::MenuEntry& popup : m_table.MenuBar(menuId)) {
        QMenu* menu = BuildPopup(popup, bar);
        bar->addMenu(menu);
        m_popups.append(menu);
    }
    return m_popups;
}

// Calls itself for sub-menus, each with its enclosing menu as parent, so deleting a top popup
// deletes the whole branch.
QMenu* CommandActions::BuildPopup(const CommandTable::MenuEntry& popup, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromStdString(popup.title), parent);
    connect(menu, &QMenu::aboutToShow, this, &CommandActions::Update);
    for (const CommandTable::MenuEntry& item : popup.items) {
        switch (item.kind) {
        case CommandTable::MenuEntry::Kind::Separator: menu->addSeparator(); break;
        case CommandTable::MenuEntry::Kind::Command:
            // The action is there: the entry's id comes from a row of m_table, and the constructor
            // made an action for each row.
            menu->addAction(Action(item.id));
            if (m_table.Find(item.id)->tooltip)
                menu->setToolTipsVisible(true);
            break;
        case CommandTable::MenuEntry::Kind::Popup: menu->addMenu(BuildPopup(item, menu)); break;
        }
    }
    return menu;
}

void CommandActions::FillToolBar(QToolBar* bar) const
{
    for (UINT id : m_table.ToolBar()) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(Action(id));
    }
}

bool CommandActions::IsEnabled(const CommandRow& row, const CommandRow::Objects& objects) const
{
    // A command without a handler is greyed, as the platform greys a menu item nobody answers.
    return row.run && IsThere(row.target, objects) && (!row.enabled || row.enabled(objects));
}

void CommandActions::Run(UINT id)
{
    const CommandRow* row = m_table.Find(id);
    // The objects are fetched afresh and the row is tested again, because keys can trigger an
    // action whose greying dates from an earlier Update.
    const CommandRow::Objects objects = m_objects();
    if (row && IsEnabled(*row, objects))
        row->run(objects);
    // Needed even when nothing ran: Qt has already flipped a checkable action by the time it
    // triggers, and this sets the mark back to the real state. Update fetches the objects anew,
    // since the handler may have changed which ones exist.
    Update();
}

void CommandActions::Update()
{
    const CommandRow::Objects objects = m_objects();
    for (const CommandRow& row : m_table.Rows()) {
        QAction* action = m_actions.at(row.id);
        action->setEnabled(IsEnabled(row, objects));
        // IsThere is tested first, so the predicate is not called with its target null; without
        // the target the mark is cleared.
        if (row.checked)
            action->setChecked(IsThere(row.target, objects) && row.checked(objects));
        if (row.tooltip) {
            const QString now = IsThere(row.target, objects) ? row.tooltip(objects) : QString();
            action->setToolTip(now.isEmpty() ? PromptAndTooltip(row.prompt).second : now);
        }
    }
}
