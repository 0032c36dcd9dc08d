// SPDX-License-Identifier: GPL-3.0-or-later
// The menus, accelerators and prompts the shell shows, item by item, against the resources as
// they were written down: ids, texts, keys, status-bar prompts and tooltips.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "tests/app/AppTestSupport.h"

namespace {

// One expected menu entry. The defaults let an entry stop early: a separator gives only popup and
// id, a sub-menu adds its text.
struct Item {
    // Title of the top-level menu the entry belongs to. Null stands for any menu and is meant for
    // entries with id 0; the layout test does not read this field.
    const char* popup;
    UINT id;  // 0: a separator, or with a text the sub-menu of that title
    // Compared in full with the action's text, including the & and the key name after the tab.
    // That name is only a label: the keys that work are listed separately below, and both have to
    // be changed together.
    const char* text = "";
    // The whole list is compared, so number and order count, and an empty list demands that the
    // action has no shortcut.
    QList<QKeySequence> keys = {};
    const char* prompt = "";
    // ExpectMenuBar compares this even when it is empty; the layout test skips an empty one.
    const char* tooltip = "";
};

// With no popup named, a separator is checked by its position in the flattened list, not by the
// menu that holds it.
const Item kSeparator{nullptr, 0};

// For Ctrl with a single key; combinations with Shift or Alt are written out where they are used.
QKeySequence Ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

// The named entries from here to kAbout stand in both tables, so one edit changes what is expected
// of both menus. The tables copy them while the program initialises, in order of definition, so
// they must stay above the tables.
const Item kNew{"&File", 57600, "&New\tCtrl+N", {Ctrl(Qt::Key_N)}, "Create a new document", "New"};
const Item kOpen{"&File", 57601, "&Open...\tCtrl+O", {Ctrl(Qt::Key_O)}, "Open an existing document", "Open"};
const Item kPrintSetup{"&File", 57606, "P&rint Setup...", {}, "Change the printer and printing options", "Print Setup"};
// Without a tooltip of its own, the item's text serves.
const Item kRecent{"&File", 57616, "Recent File", {}, "Open this document", "Recent File"};
const Item kExit{"&File", 57665, "E&xit\tCtrl+Q", {Ctrl(Qt::Key_Q)}, "Quit the application; prompts to save documents",
                 "Exit"};
const Item kToolbar{"&View", 59392, "&Toolbar", {}, "Show or hide the toolbar", "Toggle ToolBar"};
const Item kStatusBar{"&View", 59393, "&Status Bar", {}, "Show or hide the status bar", "Toggle StatusBar"};
const Item kFullTitles{"&View", 32785, "F&ull Titles", {}, "Draw each title in full on one line under its symbol",
                       "Full Titles"};
const Item kHelp{"&Help", 57670, "Tarnwick &Help\tF1", {QKeySequence(Qt::Key_F1)},
                 "Show how to draw and edit a network map", "Help"};
const Item kAbout{"&Help", 57664, "&About Tarnwick...", {}, "Display program information, version number and copyright",
                  "About"};

// Menu 129, with the commands added since: Export, Import, Redo, Delete, Select All, Find, Link
// Label, the zoom commands, Full Titles, the kinds of device, which the toolbar alone carried
// before, the Arrange menu and the help.
const std::vector<Item> kMenu129 = {
    kNew,
    kOpen,
    {"&File", 57602, "&Close", {}, "Close the active document", "Close"},
    {"&File", 57603, "&Save\tCtrl+S", {Ctrl(Qt::Key_S)}, "Save the active document", "Save"},
    {"&File", 57604, "Save &As...", {}, "Save the active document with a new name", "Save As"},
    {"&File", 32795, "&Export...", {}, "Write a picture of the map as PNG, SVG or PDF", "Export"},
    {"&File", 32796, "&Import...", {},
     "Merge the devices and links of nmap scans, LLDP reports or CSV lists into the map", "Import"},
    kSeparator,
    {"&File", 57607, "&Print...\tCtrl+P", {Ctrl(Qt::Key_P)}, "Print the active document", "Print"},
    {"&File", 57609, "Print Pre&view", {}, "Display full pages", "Print Preview"},
    kPrintSetup,
    kSeparator,
    kRecent,
    kSeparator,
    kExit,
    {"&Edit", 57643, "&Undo\tCtrl+Z", {Ctrl(Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
     "Undo the last action", "Undo"},
    {"&Edit", 57644, "&Redo\tCtrl+Y", {Ctrl(Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
     "Redo the previously undone action", "Redo"},
    kSeparator,
    {"&Edit", 57635, "Cu&t\tCtrl+X", {Ctrl(Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
     "Cut the selection and put it on the Clipboard", "Cut"},
    {"&Edit", 57634, "&Copy\tCtrl+C", {Ctrl(Qt::Key_C), Ctrl(Qt::Key_Insert)},
     "Copy the selection and put it on the Clipboard", "Copy"},
    {"&Edit", 57637, "&Paste\tCtrl+V", {Ctrl(Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
     "Insert Clipboard contents", "Paste"},
    {"&Edit", 57632, "&Delete\tDel", {QKeySequence(Qt::Key_Delete)}, "Delete the selection", "Delete"},
    {"&Edit", 57642, "Select &All\tCtrl+A", {Ctrl(Qt::Key_A)}, "Select every object of the map", "Select All"},
    kSeparator,
    {"&Edit", 57636, "&Find...\tCtrl+F", {Ctrl(Qt::Key_F)}, "Find a symbol by its title", "Find"},
    kSeparator,
    {"&Edit", 33446, "Link Label...", {}, "Label the link between the two selected objects", "Link Label"},
    kToolbar,
    kStatusBar,
    {"&View", 32812, "&Properties", {}, "Show or hide the properties of the selected symbols", "Properties"},
    kSeparator,
    {"&View", 32810, "Show &Addresses", {}, "Show the first address of each symbol under its title", "Show Addresses"},
    {"&View", 32811, "Show &Port Labels", {}, "Show the labels at the ends of links", "Show Port Labels"},
    kFullTitles,
    kSeparator,
    {"&View", 32790, "Zoom &In\tCtrl++", {Ctrl(Qt::Key_Plus), Ctrl(Qt::Key_Equal)}, "Show the map larger", "Zoom In"},
    {"&View", 32791, "Zoom &Out\tCtrl+-", {Ctrl(Qt::Key_Minus)}, "Show the map smaller", "Zoom Out"},
    {"&View", 32792, "&Actual Size\tCtrl+0", {Ctrl(Qt::Key_0)}, "Show the map at its actual size", "Actual Size"},
    {"&View", 32793, "Zoom to &Fit\tCtrl+Shift+F", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
     "Show the whole map in the window", "Zoom to Fit"},
    {"&View", 32794, "Zoom to S&election", {}, "Show the selected symbols filling the window", "Zoom to Selection"},
    {"&Insert", 32771, "&Server", {}, "Add a server symbol", "Server"},
    {"&Insert", 32772, "&Client", {}, "Add a client symbol", "Client"},
    {"&Insert", 32773, "&Printer", {}, "Add a printer symbol", "Printer"},
    {"&Insert", 32774, "&Hub", {}, "Add a hub symbol", "Hub"},
    {"&Insert", 32775, "Cable/ADSL &Modem", {}, "Add a cable/ADSL modem symbol", "Modem"},
    {"&Insert", 32776, "&Internet", {}, "Add an internet symbol", "Internet"},
    kSeparator,
    {"&Insert", 32777, "&Router", {}, "Add a router symbol", "Router"},
    {"&Insert", 32778, "S&witch", {}, "Add a switch symbol", "Switch"},
    {"&Insert", 32779, "&Firewall", {}, "Add a firewall symbol", "Firewall"},
    {"&Insert", 32780, "Wireless &Access Point", {}, "Add a wireless access point symbol", "Wireless Access Point"},
    {"&Insert", 32781, "S&torage", {}, "Add a storage symbol", "Storage"},
    {"&Insert", 32782, "&Laptop", {}, "Add a laptop symbol", "Laptop"},
    {"&Insert", 32783, "IP Ph&one", {}, "Add an IP phone symbol", "IP Phone"},
    {"&Insert", 32784, "&Virtual Machine", {}, "Add a virtual machine symbol", "Virtual Machine"},
    {"&Arrange", 57645, "&Group\tCtrl+G", {Ctrl(Qt::Key_G)}, "Make the selected objects one group", "Group"},
    {"&Arrange", 57646, "&Ungroup\tCtrl+Shift+G", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
     "Break the groups of the selected objects", "Ungroup"},
    kSeparator,
    {"&Arrange", 32830, "&Align Left", {}, "Align the left edges with the last selected object", "Align Left"},
    {"&Arrange", 32831, "Align &Right", {}, "Align the right edges with the last selected object", "Align Right"},
    {"&Arrange", 32832, "Align &Top", {}, "Align the top edges with the last selected object", "Align Top"},
    {"&Arrange", 32833, "Align &Bottom", {}, "Align the bottom edges with the last selected object", "Align Bottom"},
    kSeparator,
    {"&Arrange", 32834, "Make Same &Width", {}, "Give the selected objects the last selected one's width", "Same Width"},
    {"&Arrange", 32835, "Make Same &Height", {}, "Give the selected objects the last selected one's height",
     "Same Height"},
    {"&Arrange", 32836, "Make Same Si&ze", {}, "Give the selected objects the last selected one's size", "Same Size"},
    kSeparator,
    {"&Arrange", 32837, "U&p\tPgUp", {QKeySequence(Qt::Key_PageUp)}, "Draw the selected object one step later", "Up"},
    {"&Arrange", 32838, "Dow&n\tPgDown", {QKeySequence(Qt::Key_PageDown)}, "Draw the selected object one step earlier",
     "Down"},
    {"&Arrange", 32839, "To &Front\tCtrl+PgUp", {Ctrl(Qt::Key_PageUp)}, "Draw the selected object above all others",
     "To Front"},
    {"&Arrange", 32840, "To Bac&k\tCtrl+PgDown", {Ctrl(Qt::Key_PageDown)}, "Draw the selected object below all others",
     "To Back"},
    kSeparator,
    {"&Arrange", 0, "&Layout"},
    {"&Window", 57648, "&New Window", {}, "Open another window for the active document", "New Window"},
    {"&Window", 57650, "&Cascade", {}, "Arrange windows so they overlap", "Cascade Windows"},
    {"&Window", 57651, "&Tile", {}, "Arrange windows as non-overlapping tiles", "Tile Windows"},
    {"&Window", 57649, "&Arrange Icons", {}, "Arrange icons at the bottom of the window", "Arrange Icons"},
    kHelp,
    kAbout,
};

// The menus follow one another without a separator entry between them: entries 0 to 7 are File, 8
// to 11 View, 12 and 13 Help. Only the popup field of kToolbar tells that View begins there.
const std::vector<Item> kMenu128 = {kNew,  kOpen,    kSeparator, kPrintSetup, kSeparator,  kRecent, kSeparator,
                                    kExit, kToolbar, kStatusBar, kSeparator,  kFullTitles, kHelp,   kAbout};

// Flattens the menu bar into one list, menu by menu, and compares it with the table by index. A
// missing or extra item therefore shows up as a wrong count before any texts are compared.
// Sub-menus are not entered, so Layout counts as one entry.
void ExpectMenuBar(CMainFrame& frame, const std::vector<Item>& expected)
{
    // The popup's title is kept with each action, because the flattened list no longer shows where
    // one menu ends.
    std::vector<std::pair<QString, QAction*>> shown;
    // Each entry of the bar must carry a menu, as its items are read without a check.
    for (QAction* popup : frame.menuBar()->actions())
        for (QAction* item : popup->menu()->actions())
            shown.emplace_back(popup->text(), item);
    // The loop below indexes both lists with the same i, so unequal lengths must stop here. This
    // ends only the helper, not the calling test.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [popup, action] = shown[i];
        const Item& item = expected[i];
        // The index counts across the whole bar, as in the table: a failure at Toolbar in menu 128
        // reads item 8, although it is the first of View.
        SCOPED_TRACE(testing::Message() << popup.toStdString() << ", item " << i);
        if (item.id == 0) {
            // Without a popup in the table the title is compared with itself and passes; Layout
            // names &Arrange and is really checked.
            EXPECT_EQ(popup, item.popup ? item.popup : popup);
            EXPECT_EQ(action->text(), item.text);
            // True on both sides for a separator, false on both for a sub-menu. An ordinary
            // command gives false and true, so it cannot pass for either of them.
            EXPECT_EQ(action->isSeparator(), !action->menu());
            continue;
        }
        EXPECT_EQ(popup, item.popup);
        // Compares pointers: the menu has to show the very action the frame keeps under that id,
        // not a second one with equal text.
        EXPECT_EQ(action, frame.GetAction(item.id)) << item.text;
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->shortcuts(), item.keys) << item.text;
        EXPECT_EQ(action->statusTip(), item.prompt);
        EXPECT_EQ(action->toolTip(), item.tooltip);
    }
}

TEST(MenuResources, MenuOneTwentyNineHoldsItsItemsWithTheirKeysAndPromptsInOrder)
{
    AppHarness app;
    // Settles which menu is up first, so a wrong menu is reported as such and not as a long row of
    // differing items.
    ASSERT_EQ(app.App().GetMainFrame()->GetMenuId(), IDR_TARNWITYPE);
    ExpectMenuBar(*app.App().GetMainFrame(), kMenu129);
}

// ExpectMenuBar checks only that Layout is there as a sub-menu; its contents are compared here.
TEST(MenuResources, ArrangeLayoutHoldsOurLayoutsThenGraphvizsThenOnlyNewSymbols)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    // Stays null when there is no Arrange menu or its last item opens no sub-menu, and the
    // assertion after the loop then stops the test.
    QMenu* layout = nullptr;
    // Layout is found as the last item of Arrange, not by its text. A command added below it would
    // break this search as well as the table of menu 129.
    for (QAction* popup : frame.menuBar()->actions())
        if (popup->text() == "&Arrange")
            layout = popup->menu()->actions().back()->menu();
    ASSERT_TRUE(layout);
    // The order matters, as entries are matched by index. The two Graphviz entries give no tooltip
    // and so leave it unchecked.
    const std::vector<Item> expected = {
        {nullptr, 32820, "Tiered", {}, "Lay out the selection, or the map, in rows by the links from a root", "Tiered layout"},
        {nullptr, 32821, "Grid", {}, "Lay out the selection, or the map, in rows and columns by title", "Grid layout"},
        {nullptr, 32822, "Circle", {}, "Lay out the selection, or the map, around a circle in link order", "Circle layout"},
        kSeparator,
        {nullptr, 32823, "Graphviz dot", {}, "Lay out the selection, or the map, in layers with Graphviz dot"},
        {nullptr, 32824, "Graphviz sfdp", {}, "Lay out the selection, or the map, as springs with Graphviz sfdp"},
        kSeparator,
        {nullptr, 32825, "Only new symbols", {},
         "Lay out only the symbols nothing has placed yet, next to what they link to", "Only new symbols"},
    };
    const QList<QAction*> items = layout->actions();
    // Qt's sizes are signed, hence the cast. The count must agree before items is indexed.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].id == 0) {
            EXPECT_TRUE(items[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(items[i], frame.GetAction(expected[i].id));
        EXPECT_EQ(items[i]->text(), expected[i].text);
        EXPECT_EQ(items[i]->statusTip(), expected[i].prompt);
        // Looks at the first character: an empty text starts with the terminating zero, and the
        // tooltip is then skipped.
        if (*expected[i].tooltip) {
            EXPECT_EQ(items[i]->toolTip(), expected[i].tooltip);
        }
    }
    // This entry is a switch that can be on or off, which the texts compared above would not show.
    EXPECT_TRUE(frame.GetAction(32825)->isCheckable());
}

TEST(MenuResources, MenuOneTwentyEightHoldsItsItemsWithTheirKeysAndPromptsInOrder)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    // Closing the document the harness starts with brings up the menu for no open map.
    frame.OnCommand(ID_FILE_CLOSE);
    // Lets whatever the close has queued take effect before the menu is looked at.
    AppHarness::ProcessEvents();
    ASSERT_EQ(frame.GetMenuId(), IDR_MAINFRAME);
    ExpectMenuBar(frame, kMenu128);
}

// These two actions stand in neither menu table, so keys, prompt and effect are checked here.
TEST(MenuResources, ThePaneKeysAreAcceleratorsOfNoMenuThatWorkOnTheWindows)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    QAction* next = frame.GetAction(57680);
    QAction* previous = frame.GetAction(57681);
    // Both are used through their pointers below, so a missing one must end the test.
    ASSERT_TRUE(next && previous);
    EXPECT_EQ(next->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::Key_F6)}));
    EXPECT_EQ(previous->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::SHIFT | Qt::Key_F6)}));
    EXPECT_EQ(next->statusTip(), "Switch to the next window pane");
    // Qt serves an action's shortcut only through a widget that holds the action. With no menu to
    // hold this one, the frame itself must.
    EXPECT_TRUE(frame.actions().contains(next)) << "an accelerator of the window, whichever menu is shown";

    // A second window is needed, or there would be no other to switch to.
    frame.OnCommand(ID_WINDOW_NEW);
    AppHarness::ProcessEvents();
    // Taken once the new window has opened, as the point to leave and come back to.
    CChildFrame* second = frame.GetActiveFrame();
    // One step forward must leave that window and one step back must return to it. The actions are
    // triggered directly, so no key press is involved.
    next->trigger();
    EXPECT_NE(frame.GetActiveFrame(), second);
    previous->trigger();
    EXPECT_EQ(frame.GetActiveFrame(), second);
}

}
