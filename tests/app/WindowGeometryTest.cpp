// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSettings>

#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Starts the application three times in a row and checks that the main window returns with the
// size, and then the maximized state, it was closed with. Each harness ends with its block before
// the next one starts.
TEST(WindowGeometry, TheNextStartHasTheWindowAsItWasLeft)
{
    const QSize size(640, 456);
    {
        AppHarness app;
        CMainFrame& frame = *app.App().GetMainFrame();
        frame.resize(size);
        AppHarness::ProcessEvents();
        ASSERT_TRUE(frame.close());
    }
    {
        AppHarness app;
        CMainFrame& frame = *app.App().GetMainFrame();
        EXPECT_EQ(frame.size(), size);
        EXPECT_FALSE(frame.isMaximized());
        frame.showMaximized();
        AppHarness::ProcessEvents();
        ASSERT_TRUE(frame.close());
    }
    {
        AppHarness app;
        EXPECT_TRUE(app.App().GetMainFrame()->windowState().testFlag(Qt::WindowMaximized));
    }
    // Keeps the maximized window from carrying over into later tests.
    QSettings().remove("Settings/WindowGeometry");
}

}
