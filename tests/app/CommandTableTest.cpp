// SPDX-License-Identifier: GPL-3.0-or-later
// A command is one row: the menus, the accelerators, the toolbar, the routing and the greying
// follow from it. Tables here are copies of the shell's with rows of the test's own.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/AppIcons.h"
#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "app/CommandActions.h"
#include "app/ShellCommands.h"
#include "network/CNetworkEditor.h"
#include "network/NetworkConstants.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Menus = CommandRow::Menus;
using Objects = CommandRow::Objects;
using Kind = CommandTable::MenuEntry::Kind;

// An id the shell's table must not have, because Add throws on one that is taken.
constexpr UINT kSelectAll = 40001;

// "-" for a separator, "title>" then its items then "<" for a sub-menu, else the command's id.
QStringList Layout(const std::vector<CommandTable::MenuEntry>& entries)
{
    // Nested menus are flattened into one list, so a whole menu bar can be compared at once. A
    // popup &A with item 1, a separator and item 2 gives "&A>", "1", "-", "2", "<".
    QStringList layout;
    for (const CommandTable::MenuEntry& entry : entries) {
        switch (entry.kind) {
        case Kind::Separator: layout.append("-"); break;
        case Kind::Command: layout.append(QString::number(entry.id)); break;
        case Kind::Popup:
            layout.append(QString::fromUtf8(entry.title) + ">");
            layout.append(Layout(entry.items));
            layout.append("<");
            break;
        }
    }
    return layout;
}

CommandRow Item(UINT id, Menus menus, std::array<const char*, CommandRow::kMenuDepth> popup, bool beginsGroup = false)
{
    // The text is the same for every row because Layout compares ids, but it cannot be left out: a
    // menu item without text is refused. With no toolbar slot, no icon is needed.
    return {.id = id, .menus = menus, .popup = popup, .beginsGroup = beginsGroup, .text = "item"};
}

// A separator stands only between two shown items of different groups: an item one menu
// leaves out leaves no gap, no separator at either end and never two together.
TEST(CommandTable, SeparatorsStandOnlyBetweenGroupsThatBothShowAnItem)
{
    // The flag on a row opens a new group before it, so &A has the groups 1 | 2 3 | 4 | 5 | 6 | 7.
    // Row 9 has the flag too, but as the first item of &C it gets no separator.
    const CommandTable table({
        Item(1, Menus::Both, {"&A"}),
        Item(2, Menus::WithMap, {"&A"}, true),
        Item(3, Menus::Both, {"&A"}),
        Item(4, Menus::WithMap, {"&A"}, true),
        Item(5, Menus::WithMap, {"&A"}, true),
        Item(6, Menus::Both, {"&A"}, true),
        Item(7, Menus::WithMap, {"&A"}, true),
        Item(8, Menus::WithMap, {"&B"}),
        Item(9, Menus::Both, {"&C"}, true),
    });
    EXPECT_EQ(Layout(table.MenuBar(IDR_TARNWITYPE)),
              QStringList({"&A>", "1", "-", "2", "3", "-", "4", "-", "5", "-", "6", "-", "7", "<", "&B>", "8", "<",
                           "&C>", "9", "<"}));
    // Without a map, rows 2, 4, 5, 7 and 8 go. Row 3 still stands apart from 1 although the row
    // that opened its group is gone; the emptied groups of 4 and 5 leave one separator between 3
    // and 6, not three; 7 leaves none at the end; and &B, with nothing to show, disappears.
    EXPECT_EQ(Layout(table.MenuBar(IDR_MAINFRAME)), QStringList({"&A>", "1", "-", "3", "-", "6", "<", "&C>", "9", "<"}));
}

TEST(CommandTable, ASubMenuStandsWhereItsFirstRowIsAndMayBeginAGroup)
{
    // Row 4 comes after &Order has begun, yet it joins the &Align that row 2 opened, so the rows
    // of a sub-menu need not be adjacent.
    const CommandTable table({
        Item(1, Menus::Both, {"&Arrange"}),
        Item(2, Menus::Both, {"&Arrange", "&Align"}, true),
        Item(3, Menus::Both, {"&Arrange", "&Order"}),
        Item(4, Menus::Both, {"&Arrange", "&Align"}, true),
        Item(5, Menus::Both, {"&Arrange"}, true),
        Item(6, Menus::WithMap, {"&Arrange", "&Order", "&More"}),
    });
    // The flag of a sub-menu's first row counts for the sub-menu: row 2 puts the separator before
    // &Align, not inside it. The flag of row 4, a later one, separates 2 from 4 within &Align.
    EXPECT_EQ(Layout(table.MenuBar(IDR_TARNWITYPE)),
              QStringList({"&Arrange>", "1", "-", "&Align>", "2", "-", "4", "<", "&Order>", "3", "&More>", "6", "<",
                           "<", "-", "5", "<"}));
    // A sub-menu with nothing in a menu is left out of it.
    EXPECT_EQ(Layout(table.MenuBar(IDR_MAINFRAME)),
              QStringList({"&Arrange>", "1", "-", "&Align>", "2", "-", "4", "<", "&Order>", "3", "<", "-", "5", "<"}));
}

TEST(CommandTable, TheToolbarGoesBySlotWithAGapWhereANumberIsLeftOut)
{
    const CommandTable table({
        {.id = 1, .toolbarSlot = 4, .icon = AppIcons::NewButton},
        {.id = 2, .toolbarSlot = 1, .icon = AppIcons::NewButton},
        {.id = 3},
        {.id = 4, .toolbarSlot = 2, .icon = AppIcons::NewButton},
        {.id = 5, .toolbarSlot = 7, .icon = AppIcons::NewButton},
    });
    // Slots 1, 2, 4 and 7 are taken, by ids 2, 4, 1 and 5. A 0 marks a gap: one for the missing 3,
    // and still only one for 5 and 6 together. Row 3 has no slot and does not appear.
    EXPECT_EQ(table.ToolBar(), std::vector<UINT>({2, 4, 0, 1, 0, 5}));
}

TEST(CommandTable, RefusesARowItCannotShow)
{
    // Each row breaks one rule and keeps the others the test knows of, so that the throw can be
    // put down to the reason beside it. Slot 40, for example, is free in the shell's table, which
    // leaves the missing icon as the fault.
    const struct {
        const char* why;
        CommandRow row;
    } cases[] = {
        {"no id", {.toolbarSlot = 0}},
        {"an id taken", {.id = ID_FILE_NEW}},
        {"a toolbar place taken", {.id = kSelectAll, .toolbarSlot = 1, .icon = AppIcons::NewButton}},
        {"a button without icon", {.id = kSelectAll, .toolbarSlot = 40}},
        {"a menu item without popup", {.id = kSelectAll, .menus = Menus::WithMap, .text = "x"}},
        {"a menu item without text", {.id = kSelectAll, .menus = Menus::WithMap, .popup = {"&Edit"}}},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that no row tried before can be the cause of a refusal.
        CommandTable table = ShellCommands();
        EXPECT_THROW(table.Add(c.row), std::logic_error) << c.why;
    }
}

// The shell's table with one row more, on a window of its own beside the running program's.
class NewRow : public testing::Test {
protected:
    // Looks the objects up at the moment of the call. With no map window open, the document, view
    // and canvas are all null together.
    Objects Now()
    {
        CMainFrame* frame = app.App().GetMainFrame();
        CTarnwickView* view = frame->GetActiveView();
        return {.app = &app.App(),
                .frame = frame,
                .document = view ? &view->GetDocument() : nullptr,
                .view = view,
                .canvas = view ? &view->GetEditor() : nullptr};
    }
    QMenu* Popup(const QString& title)
    {
        // Titles are compared with their ampersands. Null means that the menu bar has no such
        // popup, which the tests also use as an expected result.
        for (QAction* action : window.menuBar()->actions())
            if (action->text() == title)
                return action->menu();
        return nullptr;
    }

    // Must be declared before the window: its constructor makes the QApplication, without which no
    // widget may be created. Members are destroyed in reverse, so the window also goes before the
    // application.
    AppHarness app;
    QMainWindow window;
};

TEST_F(NewRow, AppearsInItsMenuOnTheToolbarAsAnAcceleratorAndIsGreyedAsItsRowSays)
{
    CommandTable table = ShellCommands();
    // The prompt holds two texts divided by a line break: the first becomes the status tip, the
    // second the tool tip. The functions use the canvas without testing it, so they rely on the
    // Canvas target to keep them from being called when there is none.
    table.Add({.id = kSelectAll, .menus = Menus::WithMap, .popup = {"&Edit"}, .beginsGroup = true,
               .text = "Select &All\tCtrl+Shift+A", .prompt = "Select every object\nSelect All", .keys = "Ctrl+Shift+A",
               .toolbarSlot = 40, .icon = AppIcons::ServerButton, .target = CommandRow::Target::Canvas,
               .enabled = [](const Objects& o) { return o.canvas->GetObjectCount() > 0; },
               .run = [](const Objects& o) { o.canvas->SelectAll(); }});
    // The actions get a function and not the objects themselves, because the map is closed later
    // in this test and stored pointers would then be stale.
    auto* commands = new CommandActions(table, [this] { return Now(); }, &window);
    QAction* action = commands->Action(kSelectAll);
    ASSERT_NE(action, nullptr);

    commands->FillMenuBar(window.menuBar(), IDR_TARNWITYPE);
    QMenu* edit = Popup("&Edit");
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> items = edit->actions();
    // Checked first, because the lines below index back from the end of the list.
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.back(), action);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items[items.size() - 3], commands->Action(ID_LINK_LABEL));
    EXPECT_EQ(action->text(), "Select &All\tCtrl+Shift+A");
    EXPECT_EQ(action->statusTip(), "Select every object");
    EXPECT_EQ(action->toolTip(), "Select All");

    // Filling the bar again replaces its menus, but the actions remain: the same one is looked for
    // on the window afterwards.
    commands->FillMenuBar(window.menuBar(), IDR_MAINFRAME);
    EXPECT_EQ(Popup("&Edit"), nullptr) << "menu 128 has no Edit popup";
    EXPECT_TRUE(window.actions().contains(action)) << "its accelerator works whichever menu is shown";
    EXPECT_EQ(action->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}));

    QToolBar bar;
    commands->FillToolBar(&bar);
    const QList<QAction*> buttons = bar.actions();
    // The shell's own entries take indexes 0 to 23, the single gap is 24 and the new button 25,
    // which makes 26.
    ASSERT_EQ(buttons.size(), 26);
    EXPECT_EQ(buttons[23], commands->Action(ID_ADD_VIRTUAL_MACHINE));
    EXPECT_TRUE(buttons[24]->isSeparator()) << "slots 25 to 39 are left out";
    EXPECT_EQ(buttons[25], action);

    // The started application has an empty map open, so there is a canvas and it is the row's own
    // condition that greys the action.
    commands->Update();
    EXPECT_FALSE(action->isEnabled()) << "an empty map";
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 140, 40);
    // Clears any selection that placing has left, so that the count of 2 below can come only from
    // the command.
    app.ActiveEditor().UnselectAll();
    commands->Update();
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(app.ActiveEditor().GetSelectCount(), 2);

    // The two new symbols make closing ask about saving. Without this answer the prompt would
    // return Cancel and the map would stay open.
    app.Prompts().saveAnswers = {UserPrompts::SaveAnswer::No};
    app.App().GetMainFrame()->OnCommand(ID_FILE_CLOSE);
    AppHarness::ProcessEvents();
    ASSERT_EQ(Now().canvas, nullptr);
    // The row's condition would dereference a null canvas here, so Update has to grey the action
    // without calling it.
    commands->Update();
    EXPECT_FALSE(action->isEnabled()) << "no map window, no canvas";
    // Greyed, it is not carried out, not even when asked by its id.
    commands->Run(kSelectAll);
}

TEST_F(NewRow, ACheckedCommandInASubMenuShowsItsStateAndTogglesIt)
{
    // Both functions capture this by reference, so the test can see directly whether the command
    // has been carried out.
    bool on = true;
    CommandTable table = ShellCommands();
    // The Application target needs no map, and the two popup titles put the row in a sub-menu of
    // &View. Its flag accounts for the separator before that sub-menu.
    table.Add({.id = kSelectAll, .menus = Menus::Both, .popup = {"&View", "&Titles"}, .beginsGroup = true,
               .text = "&Full Titles", .target = CommandRow::Target::Application,
               .checked = [&on](const Objects&) { return on; },
               .run = [&on](const Objects&) { on = !on; }});
    auto* commands = new CommandActions(table, [this] { return Now(); }, &window);
    commands->FillMenuBar(window.menuBar(), IDR_MAINFRAME);
    QMenu* view = Popup("&View");
    ASSERT_NE(view, nullptr);
    const QList<QAction*> items = view->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], commands->Action(ID_VIEW_FULL_TITLES));
    EXPECT_TRUE(items[4]->isSeparator());
    ASSERT_NE(items[5]->menu(), nullptr);
    EXPECT_EQ(items[5]->text(), "&Titles");
    QAction* toggle = commands->Action(kSelectAll);
    EXPECT_EQ(items[5]->menu()->actions(), QList<QAction*>({toggle}));

    // Emitted by hand, since no one opens the menu here; the check mark has to agree with the
    // state from then on.
    emit items[5]->menu()->aboutToShow();
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());
    // The mark must follow at once, without the menu being opened again. Triggering turns the
    // state from true to false, and running the command by its id below turns it back.
    toggle->trigger();
    EXPECT_FALSE(on);
    EXPECT_FALSE(toggle->isChecked());
    commands->Run(kSelectAll);
    EXPECT_TRUE(on);
    EXPECT_TRUE(toggle->isChecked());
}

}
