// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help/HelpWindow.h"

#include <QAction>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Asks for the help twice through the main frame's command, first with a map open and then after
// closing it, and checks that both requests show the same window object.
TEST(HelpWindow, F1ShowsTheGuideOnceWithAndWithoutAMap)
{
    AppHarness app;
    CMainFrame& frame = *app.App().GetMainFrame();
    frame.UpdateCommandUI();
    // The whole list is compared, so a second shortcut beside F1 would fail as well.
    EXPECT_EQ(frame.GetAction(ID_HELP)->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::Key_F1)}));
    frame.OnCommand(ID_HELP);
    HelpWindow* help = frame.GetHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Tarnwick Help");
    for (const char* topic : {"Link Label...", "Arrange", "Find", "Ctrl+0", "Ctrl+G"})
        EXPECT_TRUE(help->Text().contains(topic)) << topic;

    help->close();
    frame.OnCommand(ID_FILE_CLOSE);
    // Handles what the close left in the event queue before help is asked for again.
    AppHarness::ProcessEvents();
    frame.OnCommand(ID_HELP);
    EXPECT_EQ(frame.GetHelpWindow(), help) << "the one window again";
    EXPECT_TRUE(help->isVisible());
}

}
