#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"
#include "tests/app/AppTestSupport.h"

namespace {

class Windows : public testing::Test {
protected:
    CMainFrame& Frame() { return *app.App().GetMainFrame(); }
    void Command(UINT id)
    {
        Frame().OnCommand(id);
        AppHarness::ProcessEvents();
    }
    QStringList Titles()
    {
        QStringList titles;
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
    EXPECT_EQ(Titles(), QStringList({"Tarnwi1:1", "Tarnwi1:2"}));
    EXPECT_EQ(Frame().windowTitle(), "Tarnwick - [Tarnwi1:2]");
    EXPECT_EQ(&second->GetDocument(), &first->GetDocument());
    EXPECT_EQ(second->GetEditor().GetContainer(), first->GetEditor().GetContainer());

    delete first->GetFrame();
    AppHarness::ProcessEvents();
    EXPECT_EQ(Titles(), QStringList({"Tarnwi1"}));
    EXPECT_EQ(app.App().GetDocuments().size(), 1u);
}

TEST_F(Windows, TwoWindowsShareObjectsSelectionAndUndo)
{
    CTarnwickView* first = app.ActiveView();
    Command(ID_WINDOW_NEW);
    CTarnwickView* second = app.ActiveView();

    app.Place(ID_ADD_SERVER, 50, 50);
    EXPECT_EQ(first->GetEditor().GetObjectCount(), 1);
    EXPECT_EQ(first->GetEditor().GetSelectCount(), 1);

    Frame().GetMdiArea()->setActiveSubWindow(first->GetFrame());
    ASSERT_EQ(app.ActiveView(), first);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(second->GetEditor().GetObjectCount(), 0);
}

TEST_F(Windows, AFurtherWindowOnAChangedMapKeepsItsChangesToBeSaved)
{
    app.Place(ID_ADD_CLIENT, 50, 50);
    Command(ID_WINDOW_NEW);
    EXPECT_TRUE(app.ActiveDocument()->m_map.IsModified());

    app.Prompts().saveAnswers = {UserPrompts::SaveAnswer::Cancel};
    for (QMdiSubWindow* window : Frame().GetMdiArea()->subWindowList())
        window->close();
    AppHarness::ProcessEvents();
    // The first window closed freely; the last one asked and stayed.
    EXPECT_EQ(app.Prompts().saveQuestions, QStringList({"Tarnwi1"}));
    EXPECT_EQ(Titles(), QStringList({"Tarnwi1"}));
}

TEST_F(Windows, TileAndCascadeArrangeTheWindows)
{
    Command(ID_WINDOW_NEW);
    QList<QMdiSubWindow*> windows = Frame().GetMdiArea()->subWindowList(QMdiArea::CreationOrder);
    Command(ID_WINDOW_TILE_HORZ);
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
    Command(ID_WINDOW_CASCADE);
    EXPECT_TRUE(windows[0]->geometry().intersects(windows[1]->geometry()));
    EXPECT_NE(windows[0]->geometry().topLeft(), windows[1]->geometry().topLeft());
}

}
