// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QStatusTipEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Starts the whole application through AppHarness and reads back what a user would find: window
// titles, menus, toolbar, status bar, About box, exit code and the settings carried into a second
// run. Each test builds its own harness as a local, and a path handed to it is opened as part of
// the start. The two helpers turn the menu bar and a popup into string lists, so one comparison
// covers the texts, their order and the separators of a whole menu.
QStringList MenuTitles(CMainFrame& frame)
{
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions())
        titles.append(action->text());
    return titles;
}

// The popup is chosen by its position in the menu bar, so the same number can mean another menu
// once the bar changes. Neither the position nor the presence of a popup is checked, so a caller
// passes only an index that the bar holds. A separator comes back as "-".
QStringList ItemTexts(CMainFrame& frame, int popup)
{
    QStringList texts;
    for (QAction* action : frame.menuBar()->actions()[popup]->menu()->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST(Startup, NoArgumentOpensOneEmptyUnmodifiedMapThatFollowsItsWindow)
{
    AppHarness app;
    ASSERT_TRUE(app.started);
    CMainFrame& frame = *app.App().GetMainFrame();
    // Asserted rather than expected, because the lines below dereference the active document and
    // its view.
    ASSERT_EQ(app.App().GetDocuments().size(), 1u);
    CTarnwickDoc& document = *app.ActiveDocument();
    EXPECT_EQ(document.GetTitle(), "Tarnwi1");
    EXPECT_EQ(app.ActiveView()->GetFrame()->windowTitle(), "Tarnwi1");
    EXPECT_EQ(frame.windowTitle(), "Tarnwick - [Tarnwi1]");
    EXPECT_EQ(frame.GetMenuId(), IDR_TARNWITYPE);
    EXPECT_FALSE(document.m_map.IsModified());
    EXPECT_EQ(document.m_map.GetSize(), 0);

    CNetworkEditor& editor = app.ActiveEditor();
    EXPECT_EQ(editor.GetContainer(), &document.m_map);
    CRect client;
    editor.GetClientRect(&client);
    EXPECT_GT(client.Width(), 0);
    // The new map has no paper size of its own, as the (0, 0) below shows, and the editor's
    // virtual size is then its client area. The width check above keeps this from passing with two
    // empty sizes.
    EXPECT_EQ(editor.GetVirtualSize(), CSize(client.Width(), client.Height()));
    EXPECT_EQ(document.m_map.GetPaperSize(), CSize(0, 0));
    EXPECT_EQ(document.m_map.GetClipboardHandler(), &app.App().m_clipboardHandler);
    EXPECT_EQ(frame.GetMessageText(), "Ready");
}

TEST(Startup, TheCanvasFillsItsViewWhenTheWindowIsResized)
{
    AppHarness app;
    CChildFrame* child = app.ActiveView()->GetFrame();
    // The first map window starts maximized, and the MDI area decides the size of a maximized
    // child. It has to be normal before a size of its own, here 420 by 330, can take hold.
    child->showNormal();
    child->resize(420, 330);
    AppHarness::ProcessEvents();
    CRect client;
    app.ActiveEditor().GetClientRect(&client);
    EXPECT_EQ(client.Width(), app.ActiveView()->width());
    EXPECT_EQ(client.Height(), app.ActiveView()->height());
}

// The expected texts are exact: the label with its mnemonic mark, then a tab and the shortcut
// where there is one. An item that is added, moved or renamed fails here. Help is compared by its
// title alone.
TEST(Startup, MenusHoldTheItemsOfTheirResourceWithAndWithoutAMap)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    EXPECT_EQ(MenuTitles(frame), QStringList({"&File", "&Edit", "&View", "&Insert", "&Arrange", "&Window", "&Help"}));
    EXPECT_EQ(ItemTexts(frame, 0),
              QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close", "&Save\tCtrl+S", "Save &As...",
                           "&Export...", "&Import...", "-", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-",
                           "Recent File", "-", "E&xit\tCtrl+Q"}));
    EXPECT_EQ(ItemTexts(frame, 1), QStringList({"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                                                "&Delete\tDel", "Select &All\tCtrl+A", "-", "&Find...\tCtrl+F", "-",
                                                "Link Label..."}));
    EXPECT_EQ(ItemTexts(frame, 2),
              QStringList({"&Toolbar", "&Status Bar", "&Properties", "-", "Show &Addresses", "Show &Port Labels",
                           "F&ull Titles", "-", "Zoom &In\tCtrl++", "Zoom &Out\tCtrl+-", "&Actual Size\tCtrl+0",
                           "Zoom to &Fit\tCtrl+Shift+F", "Zoom to S&election"}));
    EXPECT_EQ(ItemTexts(frame, 3),
              QStringList({"&Server", "&Client", "&Printer", "&Hub", "Cable/ADSL &Modem", "&Internet", "-", "&Router",
                           "S&witch", "&Firewall", "Wireless &Access Point", "S&torage", "&Laptop", "IP Ph&one",
                           "&Virtual Machine"}));
    EXPECT_EQ(ItemTexts(frame, 4),
              QStringList({"&Group\tCtrl+G", "&Ungroup\tCtrl+Shift+G", "-", "&Align Left", "Align &Right", "Align &Top",
                           "Align &Bottom", "-", "Make Same &Width", "Make Same &Height", "Make Same Si&ze", "-",
                           "U&p\tPgUp", "Dow&n\tPgDown", "To &Front\tCtrl+PgUp", "To Bac&k\tCtrl+PgDown", "-",
                           "&Layout"}));
    EXPECT_EQ(ItemTexts(frame, 5), QStringList({"&New Window", "&Cascade", "&Tile", "&Arrange Icons"}));
    // The menu row shows one shortcut while the action carries two. The one shown is first in the
    // list, and the order counts in the comparison.
    EXPECT_EQ(frame.GetAction(ID_EDIT_UNDO)->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
    EXPECT_EQ(frame.GetAction(ID_EDIT_REDO)->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_EQ(frame.GetAction(ID_EDIT_REDO)->statusTip(), "Redo the previously undone action");
    EXPECT_EQ(frame.GetAction(ID_EDIT_REDO)->toolTip(), "Redo");
    EXPECT_EQ(frame.GetAction(ID_FILE_SAVE)->statusTip(), "Save the active document");

    // The only map closes, and the frame swaps its menu for the short one. The actions fetched by
    // id further down are still there after the swap.
    frame.OnCommand(ID_FILE_CLOSE);
    AppHarness::ProcessEvents();
    EXPECT_TRUE(app.App().GetDocuments().empty());
    EXPECT_EQ(frame.GetMenuId(), IDR_MAINFRAME);
    EXPECT_EQ(MenuTitles(frame), QStringList({"&File", "&View", "&Help"}));
    EXPECT_EQ(ItemTexts(frame, 0), QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "-", "P&rint Setup...", "-",
                                                "Recent File", "-", "E&xit\tCtrl+Q"}));
    // Position 1 was Edit while a map was open; with Edit gone it is View.
    EXPECT_EQ(ItemTexts(frame, 1), QStringList({"&Toolbar", "&Status Bar", "-", "F&ull Titles"}));
    EXPECT_EQ(frame.windowTitle(), "Tarnwick");
    // Commands that need a map stay reachable through GetAction, so they have to be disabled and
    // not merely missing from the menu.
    EXPECT_FALSE(frame.GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_FALSE(frame.GetAction(ID_ADD_SERVER)->isEnabled());
}

// The thirteen buttons of the original, then one for each further kind of device.
TEST(Startup, TheToolbarHasItsButtonsInOrderWithTooltipsAndPrompts)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    struct Button {
        UINT id;
        const char* tooltip;
    };
    // An id of 0 marks a separator, whose tooltip is not compared. Rows are matched with the
    // toolbar by position, so their sequence is the expected order.
    const Button buttons[] = {{ID_FILE_NEW, "New"},       {ID_FILE_OPEN, "Open"},     {ID_FILE_SAVE, "Save"},
                              {0, ""},                    {ID_EDIT_CUT, "Cut"},       {ID_EDIT_COPY, "Copy"},
                              {ID_EDIT_PASTE, "Paste"},   {0, ""},                    {ID_FILE_PRINT, "Print"},
                              {0, ""},                    {ID_ADD_SERVER, "Server"},  {ID_ADD_CLIENT, "Client"},
                              {ID_ADD_PRINTER, "Printer"}, {ID_ADD_HUB, "Hub"},       {ID_ADD_MODEM, "Modem"},
                              {ID_ADD_INTERNET, "Internet"}, {ID_ADD_ROUTER, "Router"}, {ID_ADD_SWITCH, "Switch"},
                              {ID_ADD_FIREWALL, "Firewall"}, {ID_ADD_WIRELESS_ACCESS_POINT, "Wireless Access Point"},
                              {ID_ADD_STORAGE, "Storage"}, {ID_ADD_LAPTOP, "Laptop"}, {ID_ADD_IP_PHONE, "IP Phone"},
                              {ID_ADD_VIRTUAL_MACHINE, "Virtual Machine"}};
    QList<QAction*> actions = frame.GetToolBar()->actions();
    // The loop runs to the toolbar's own count and indexes the table with it. A longer toolbar has
    // to stop the test here, before it reads past the end of the table.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(buttons)));
    for (int i = 0; i < actions.size(); ++i) {
        if (buttons[i].id == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        // Compares pointers, not texts: the toolbar must hold the very action the frame hands out
        // for the command, so that its enabled and checked states are shared.
        EXPECT_EQ(actions[i], frame.GetAction(buttons[i].id)) << i;
        EXPECT_EQ(actions[i]->toolTip(), buttons[i].tooltip);
        EXPECT_FALSE(actions[i]->icon().isNull()) << buttons[i].tooltip;
    }
    EXPECT_EQ(frame.GetToolBar()->iconSize(), QSize(16, 15));
    EXPECT_EQ(frame.GetAction(ID_ADD_MODEM)->statusTip(), "Add a cable/ADSL modem symbol");
}

TEST(Startup, TheStatusBarShowsThePromptOfTheItemUnderThePointerThenReady)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    // Sends the frame the status tip event that hovering over the item would cause, so no pointer
    // has to be moved.
    frame.GetAction(ID_ADD_SERVER)->showStatusText(&frame);
    EXPECT_EQ(frame.GetMessageText(), "Add a server symbol");
    // A tip without text is how Qt reports that the pointer has left. The frame must answer with
    // its idle message, not with a blank one.
    QStatusTipEvent leave{QString()};
    QCoreApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(frame.GetMessageText(), "Ready");
    QStringList indicators;
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        indicators.append(label->objectName());
    // Only the presence of these three names is required; other labels in the status bar do no
    // harm.
    for (const char* name : {"CAP", "NUM", "SCRL"})
        EXPECT_TRUE(indicators.contains(name)) << name;
}

TEST(Startup, AnUnreadableFileIsReportedAndTheStartFails)
{
    AppHarness app({"/nonexistent/folder/net.map"});
    EXPECT_FALSE(app.started);
    EXPECT_EQ(app.App().GetExitCode(), 1);
    // The prompts keep the reported errors in a list, and the lines below read its first entry, so
    // a wrong count ends the test here.
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_TRUE(app.Prompts().errors[0].contains("/nonexistent/folder/net.map"));
    EXPECT_TRUE(app.Prompts().errors[0].contains("No such file or directory"));
    EXPECT_TRUE(app.App().GetDocuments().empty());
    // After a failed start the main window exists but has not been shown.
    EXPECT_FALSE(app.App().GetMainFrame()->isVisible());
}

TEST(Startup, AReadableFileStartsWithItsMapAndExitCodeZero)
{
    // Declared before the harness and so destroyed after it: the map file stays on disk for as
    // long as the application runs.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("start.map"));
    // A paper record alone is enough for a map; no symbol is needed.
    WriteBytes(path, "paper:300,200;\r\n");
    AppHarness app({path.toStdString()});
    EXPECT_TRUE(app.started);
    EXPECT_EQ(app.App().GetExitCode(), 0);
    ASSERT_EQ(app.App().GetDocuments().size(), 1u);
    EXPECT_EQ(app.ActiveDocument()->GetTitle(), "start.map");
    EXPECT_TRUE(app.App().GetMainFrame()->isVisible());
}

TEST(Startup, TheAboutBoxShowsTheVersion)
{
    AppHarness app;
    // Constructed but not run: the labels exist from construction, so they can be read without a
    // modal loop.
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "About Tarnwick");
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("Tarnwick Version 1.0"));
}

}

namespace {

// Two runs follow one another. The inner block ends the first harness before the second is built,
// so the hidden toolbar can reach the second run only through what was stored.
TEST(Startup, TheToolbarAndStatusBarStatesAreKeptForTheNextRun)
{
    {
        AppHarness app;
        CMainFrame& frame = *app.App().GetMainFrame();
        // The command is a toggle; the toolbar is showing at the start, so one call hides it.
        frame.OnCommand(ID_VIEW_TOOLBAR);
        // isVisibleTo asks whether the toolbar would show along with the frame, so the answer does
        // not depend on the frame being on screen.
        EXPECT_FALSE(frame.GetToolBar()->isVisibleTo(&frame));
        EXPECT_FALSE(frame.GetAction(ID_VIEW_TOOLBAR)->isChecked());
        EXPECT_TRUE(frame.GetAction(ID_VIEW_STATUS_BAR)->isChecked());
        EXPECT_TRUE(frame.close());
    }
    AppHarness again;
    CMainFrame& frame = *again.App().GetMainFrame();
    EXPECT_FALSE(frame.GetToolBar()->isVisibleTo(&frame));
    // The status bar was left alone, which shows that the two states are kept apart.
    EXPECT_TRUE(frame.statusBar()->isVisibleTo(&frame));
}

}
