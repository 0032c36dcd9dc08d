// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <functional>

#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"
#include "network/NetworkConstants.h"
#include "platform/qt/window/QtWindowHost.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Opens several map windows and checks what they share, how they are numbered, arranged, sized and
// closed, and whether a change made through one shows in another. The fixture's tests send
// commands to the main frame, let events run and then look at the MDI area or the views. The
// parameterized suite compares pictures of a second window taken around a change. The last tests
// announce the Window and File menus as about to show and read the entries that result.
class Windows : public testing::Test {
protected:
    CMainFrame& Frame() { return *app.App().GetMainFrame(); }
    // Events run after the command, so the checks that follow see activation, layout and title
    // changes that Qt delivers later.
    void Command(UINT id)
    {
        Frame().OnCommand(id);
        AppHarness::ProcessEvents();
    }
    QStringList Titles()
    {
        QStringList titles;
        // Creation order is asked for by name so that the result does not shift when another
        // window is activated.
        for (QMdiSubWindow* window : Frame().GetMdiArea()->subWindowList(QMdiArea::CreationOrder))
            titles.append(window->windowTitle());
        return titles;
    }

    AppHarness app;
};

TEST_F(Windows, ANewWindowShowsTheSameMapAndBothAreNumbered)
{
    CTarnwickView* first = app.ActiveView();
    Command(ID_WINDOW_NEW);
    CTarnwickView* second = app.ActiveView();
    ASSERT_NE(first, second);
    // A map shown in one window has a plain title; a second window gives both of them a number.
    // Deleting the first window below brings the plain title back.
    EXPECT_EQ(Titles(), QStringList({"Tarnwi1:1", "Tarnwi1:2"}));
    EXPECT_EQ(Frame().windowTitle(), "Tarnwick - [Tarnwi1:2]");
    EXPECT_EQ(&second->GetDocument(), &first->GetDocument());
    EXPECT_EQ(second->GetEditor().GetContainer(), first->GetEditor().GetContainer());

    delete first->GetFrame();
    AppHarness::ProcessEvents();
    EXPECT_EQ(Titles(), QStringList({"Tarnwi1"}));
    // The second window still shows the map, so the document outlives the first one.
    EXPECT_EQ(app.App().GetDocuments().size(), 1u);
}

TEST_F(Windows, TwoWindowsShareObjectsSelectionAndUndo)
{
    CTarnwickView* first = app.ActiveView();
    Command(ID_WINDOW_NEW);
    CTarnwickView* second = app.ActiveView();

    app.Place(ID_ADD_SERVER, 50, 50);
    // The symbol was placed through the second window. The first sees the object and its selection
    // because both editors work on one container.
    EXPECT_EQ(first->GetEditor().GetObjectCount(), 1);
    EXPECT_EQ(first->GetEditor().GetSelectCount(), 1);

    Frame().GetMdiArea()->setActiveSubWindow(first->GetFrame());
    ASSERT_EQ(app.ActiveView(), first);
    Command(ID_EDIT_UNDO);
    // The undo was given in the first window, and the object disappears from the second as well.
    EXPECT_EQ(second->GetEditor().GetObjectCount(), 0);
}

TEST_F(Windows, WhatOneWindowUndoesAnotherRedoes)
{
    CTarnwickView* first = app.ActiveView();
    Command(ID_WINDOW_NEW);
    CTarnwickView* second = app.ActiveView();
    app.Place(ID_ADD_SERVER, 50, 50);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(first->GetEditor().GetObjectCount(), 0);

    Frame().GetMdiArea()->setActiveSubWindow(first->GetFrame());
    ASSERT_EQ(app.ActiveView(), first);
    // Refreshes the enabled states for the window that is now active; without it the Redo action
    // could still show an earlier state.
    Frame().UpdateCommandUI();
    ASSERT_TRUE(Frame().GetAction(ID_EDIT_REDO)->isEnabled());
    Command(ID_EDIT_REDO);
    EXPECT_EQ(second->GetEditor().GetObjectCount(), 1);
    Frame().UpdateCommandUI();
    // The single undone step has been redone, so nothing is left to redo.
    EXPECT_FALSE(Frame().GetAction(ID_EDIT_REDO)->isEnabled());
}

TEST_F(Windows, AFurtherWindowOnAChangedMapKeepsItsChangesToBeSaved)
{
    app.Place(ID_ADD_CLIENT, 50, 50);
    // Attaching another window must not clear the modified mark that placing the symbol set.
    Command(ID_WINDOW_NEW);
    EXPECT_TRUE(app.ActiveDocument()->m_map.IsModified());

    // One answer for two windows: closing a window asks only when it is the last one on its map.
    app.Prompts().saveAnswers = {UserPrompts::SaveAnswer::Cancel};
    for (QMdiSubWindow* window : Frame().GetMdiArea()->subWindowList())
        window->close();
    AppHarness::ProcessEvents();
    // The first window closed freely; the last one asked and stayed.
    EXPECT_EQ(app.Prompts().saveQuestions, QStringList({"Tarnwi1"}));
    // With one window left the number is gone, and the star marks the unsaved map.
    EXPECT_EQ(Titles(), QStringList({"Tarnwi1 *"})) << "with its changes still unsaved";
}

TEST_F(Windows, TileAndCascadeArrangeTheWindows)
{
    Command(ID_WINDOW_NEW);
    QList<QMdiSubWindow*> windows = Frame().GetMdiArea()->subWindowList(QMdiArea::CreationOrder);
    Command(ID_WINDOW_TILE_HORZ);
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
    Command(ID_WINDOW_CASCADE);
    EXPECT_TRUE(windows[0]->geometry().intersects(windows[1]->geometry()));
    // Overlap alone would also hold for two windows stacked on the same spot, so their corners
    // have to differ too.
    EXPECT_NE(windows[0]->geometry().topLeft(), windows[1]->geometry().topLeft());
}


// A map window of a working size: at least half the document area each way, with the canvas
// filling its view.
void ExpectWorkingSize(CMainFrame& frame, QMdiSubWindow* window)
{
    const QSize area = frame.GetMdiArea()->viewport()->size();
    EXPECT_GE(window->width(), area.width() / 2) << window->windowTitle().toStdString();
    EXPECT_GE(window->height(), area.height() / 2) << window->windowTitle().toStdString();
    EXPECT_LE(window->width(), area.width());
    EXPECT_LE(window->height(), area.height());
    auto* child = qobject_cast<CChildFrame*>(window);
    // A failure here leaves only this helper, so the tests that call it carry on.
    ASSERT_NE(child, nullptr);
    CRect client;
    child->GetView()->GetEditor().GetClientRect(&client);
    EXPECT_EQ(client.Width(), child->GetView()->width());
    EXPECT_EQ(client.Height(), child->GetView()->height());
    // The canvas loses height to the window's title bar and frame, so its bound is a third of the
    // area and not half. In an area 300 high the window needs at least 150 and the canvas at least
    // 100.
    EXPECT_GE(client.Height(), area.height() / 3);
}

TEST_F(Windows, CascadedWindowsKeepAWorkingSize)
{
    Command(ID_WINDOW_NEW);
    Command(ID_WINDOW_CASCADE);
    const QList<QMdiSubWindow*> windows = Frame().GetMdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 2);
    for (QMdiSubWindow* window : windows) {
        // Cascading has to take the windows out of the maximized state they start in.
        EXPECT_FALSE(window->isMaximized());
        ExpectWorkingSize(Frame(), window);
    }
}

TEST_F(Windows, ARestoredWindowGetsAWorkingSize)
{
    QMdiSubWindow* window = app.ActiveView()->GetFrame();
    // Confirms the starting state, since restoring a window that was already normal would prove
    // nothing.
    ASSERT_TRUE(window->isMaximized());
    window->showNormal();
    AppHarness::ProcessEvents();
    EXPECT_FALSE(window->isMaximized());
    ExpectWorkingSize(Frame(), window);
    // A map opened next to a window that is not maximized is not maximized either, and as large.
    Command(ID_FILE_NEW);
    QMdiSubWindow* opened = app.ActiveView()->GetFrame();
    EXPECT_FALSE(opened->isMaximized());
    ExpectWorkingSize(Frame(), opened);
}

TEST_F(Windows, WhenTheFrontMaximizedWindowClosesTheNextStaysMaximized)
{
    // A second map now lies in front of the first, so closing it has to bring the first one
    // forward.
    Command(ID_FILE_NEW);
    ASSERT_EQ(app.ActiveDocument()->GetTitle(), "Tarnwi2");
    ASSERT_TRUE(app.ActiveView()->GetFrame()->isMaximized());
    Command(ID_FILE_CLOSE);
    // The window in front is maximized, then the title follows.
    AppHarness::ProcessEvents();
    ASSERT_EQ(app.App().GetDocuments().size(), 1u);
    // The checks below dereference the active view, so the test stops if no window took over.
    ASSERT_NE(app.ActiveView(), nullptr);
    EXPECT_EQ(app.ActiveDocument()->GetTitle(), "Tarnwi1");
    EXPECT_TRUE(app.ActiveView()->GetFrame()->isMaximized());
    EXPECT_EQ(Frame().windowTitle(), "Tarnwick - [Tarnwi1]");

    // A map opened over a maximized window starts maximized itself, the reverse of the case with a
    // restored window.
    Command(ID_FILE_NEW);
    EXPECT_TRUE(app.ActiveView()->GetFrame()->isMaximized());
    // Restored later, each has its working size still.
    for (QMdiSubWindow* window : Frame().GetMdiArea()->subWindowList()) {
        window->showNormal();
        AppHarness::ProcessEvents();
        ExpectWorkingSize(Frame(), window);
    }
}

// What a canvas window shows now.
QImage Shown(CTarnwickView& view)
{
    // The deep copy keeps a picture from changing when the window paints again. A host of another
    // kind gives a null image.
    auto* host = dynamic_cast<QtWindowHost*>(view.GetEditor().GetHost());
    return host ? host->BackingImage().copy() : QImage();
}

// One case of the suite: its name ends the test's name, and its change is applied through the
// application or through the editor of the changed window, whichever suits the action.
struct OtherWindowCase {
    const char* name;
    std::function<void(AppHarness&, CNetworkEditor&)> change;
};

// GoogleTest calls this to describe a case in its messages; otherwise it would print the raw bytes
// of the struct.
void PrintTo(const OtherWindowCase& c, std::ostream* os) { *os << c.name; }

class OtherWindow : public testing::TestWithParam<OtherWindowCase> {};

TEST_P(OtherWindow, ShowsAChangeMadeInOneWindowAtOnce)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    CTarnwickView* other = app.ActiveView();
    frame.OnCommand(ID_WINDOW_NEW);
    // Tiling leaves the other window uncovered, so both canvases are in view while one of them
    // changes.
    frame.OnCommand(ID_WINDOW_TILE_HORZ);
    AppHarness::ProcessEvents();
    CTarnwickView* changed = app.ActiveView();
    ASSERT_NE(changed, other);
    // Two symbols, the second one selected, in the window that changes.
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 140, 60);
    AppHarness::ProcessEvents();
    const QImage before = Shown(*other);

    GetParam().change(app, changed->GetEditor());
    AppHarness::ProcessEvents();
    // Taken before the forced redraw, so it holds what the other window painted by itself.
    const QImage shown = Shown(*other);
    // A full redraw gives the true picture of the present state. It must differ from the earlier
    // picture, or the case proves nothing, and must equal the one just taken, or the window had
    // not kept up.
    other->GetEditor().RedrawWindow();
    EXPECT_NE(Shown(*other), before) << "the change is not one the other window can show";
    EXPECT_EQ(shown, Shown(*other)) << "the other window showed an old picture";
}

// Every case starts from two symbols with the second selected. The names become part of the test
// names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Changes, OtherWindow,
    testing::Values(OtherWindowCase{"PlaceASymbol", [](AppHarness& app, CNetworkEditor&) { app.Place(ID_ADD_HUB, 60, 150); }},
                    OtherWindowCase{"SelectNothing", [](AppHarness&, CNetworkEditor& editor) { AppHarness::Click(editor, 300, 300); }},
                    OtherWindowCase{"MoveWithAKey",
                                    [](AppHarness&, CNetworkEditor& editor) { editor.OnKeyDown(VK_RIGHT, 1, 0); }},
                    OtherWindowCase{"LinkTwoSymbols",
                                    [](AppHarness&, CNetworkEditor& editor) {
                                        // A link joins two symbols, and the setup leaves only one
                                        // of them selected.
                                        editor.GetContainer()->SelectAll();
                                        editor.OnCommand(ID_LINK);
                                    }},
                    OtherWindowCase{"Undo", [](AppHarness& app, CNetworkEditor&) {
                                        // The last step was placing the client, so that symbol has
                                        // to vanish from the other window.
                                        app.App().GetMainFrame()->OnCommand(ID_EDIT_UNDO);
                                    }}),
    [](const testing::TestParamInfo<OtherWindowCase>& info) { return std::string(info.param.name); });
}

namespace {

// The title is matched exactly, mnemonic mark included, so "Window" without its ampersand would
// give null.
QMenu* Popup(CMainFrame& frame, const QString& title)
{
    for (QAction* action : frame.menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

TEST(WindowMenu, ListsTheOpenWindowsWithTheActiveOneCheckedAndActivatesAChosenOne)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    CTarnwickView* first = app.ActiveView();
    frame.OnCommand(ID_WINDOW_NEW);
    AppHarness::ProcessEvents();
    QMenu* window = Popup(frame, "&Window");
    ASSERT_NE(window, nullptr);
    // The window list is filled in when the menu is about to show, so the test emits that signal
    // and never pops the menu up.
    emit window->aboutToShow();
    QStringList entries;
    QAction* firstEntry = nullptr;
    // Skips the fixed part of the menu; the window entries begin at the sixth action.
    for (QAction* action : window->actions().mid(5)) {
        entries.append(action->text() + (action->isChecked() ? "*" : ""));
        if (action->text().startsWith("&1"))
            firstEntry = action;
    }
    EXPECT_EQ(entries, QStringList({"&1 Tarnwi1:1", "&2 Tarnwi1:2*"}));
    ASSERT_NE(firstEntry, nullptr);
    firstEntry->trigger();
    EXPECT_EQ(app.ActiveView(), first);

    // Shown again, the list is made anew rather than added to.
    emit window->aboutToShow();
    // Five fixed actions and two windows make 7. A list that was added to would be longer.
    EXPECT_EQ(window->actions().size(), 7);
}

TEST(FileMenu, ShowsTheRecentFilesInPlaceOfItsPlaceholder)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    WriteBytes(app.Path("a.map"), "paper:10,10;\r\n");
    // Opening the file is what puts it among the recent files.
    app.App().OpenDocumentFile(app.Path("a.map"));
    AppHarness::ProcessEvents();
    QMenu* file = Popup(frame, "&File");
    ASSERT_NE(file, nullptr);
    // Announced twice on purpose: the entry must still appear once, as the exact comparison below
    // demands.
    emit file->aboutToShow();
    emit file->aboutToShow();
    QStringList shown;
    // Hidden actions are passed over, so a placeholder that stays in the menu but is not shown
    // counts as replaced.
    for (QAction* action : file->actions())
        if (action->isVisible() && !action->isSeparator())
            shown.append(action->text());
    // The filter picks out this file's entry, so other recent files would not disturb the
    // comparison.
    EXPECT_EQ(shown.filter("a.map"), QStringList({"&1 a.map"}));
    EXPECT_FALSE(shown.contains("Recent File"));
}

}
