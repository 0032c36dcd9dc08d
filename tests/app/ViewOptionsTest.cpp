// SPDX-License-Identifier: GPL-3.0-or-later
// View > Show Addresses and Show Port Labels: checked rows that every map window follows and the
// settings remember for the next run.

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Runs the application twice on one map file and checks that both view options reach the open
// editors and then the editor of the second run. Commands go to the main frame, the editors are
// asked for their state directly, and UpdateCommandUI is called before the check marks are read.
const std::string kMap = "paper:400,300;\r\n"
                         "network_symbol:40.000000,40.000000,72.000000,84.000000,core,0,0,145;\r\n";

}

TEST(ViewOptions, EveryWindowFollowsTheChoiceAndTheNextRunStartsWithIt)
{
    QTemporaryDir folder;
    const std::string map = WriteMap(folder, "view.map", kMap);
    {
        AppHarness app{{map}};
        CMainFrame& frame = *app.App().GetMainFrame();
        frame.UpdateCommandUI();
        EXPECT_FALSE(app.ActiveEditor().IsShowingAddresses());
        EXPECT_TRUE(app.ActiveEditor().IsShowingPortLabels());
        EXPECT_FALSE(frame.GetAction(ID_VIEW_SHOW_ADDRESSES)->isChecked());
        EXPECT_TRUE(frame.GetAction(ID_VIEW_SHOW_PORT_LABELS)->isChecked());

        // Opened before the options change, so that the loop below meets more than one editor.
        frame.OnCommand(ID_WINDOW_NEW);
        CNetworkEditor& second = app.ActiveEditor();
        // Addresses start off and port labels on, so one toggle of each must move them in opposite
        // directions.
        frame.OnCommand(ID_VIEW_SHOW_ADDRESSES);
        frame.OnCommand(ID_VIEW_SHOW_PORT_LABELS);
        frame.UpdateCommandUI();
        EXPECT_TRUE(frame.GetAction(ID_VIEW_SHOW_ADDRESSES)->isChecked());
        EXPECT_FALSE(frame.GetAction(ID_VIEW_SHOW_PORT_LABELS)->isChecked());
        for (const auto& document : app.App().GetDocuments())
            for (CTarnwickView* view : document->GetViews()) {
                EXPECT_TRUE(view->GetEditor().IsShowingAddresses());
                EXPECT_FALSE(view->GetEditor().IsShowingPortLabels());
            }
        EXPECT_TRUE(second.IsShowingAddresses());
    }
    // The first harness ended with the block above, so its choice can arrive here only through
    // what was stored.
    AppHarness again{{map}};
    EXPECT_TRUE(again.ActiveEditor().IsShowingAddresses());
    EXPECT_FALSE(again.ActiveEditor().IsShowingPortLabels());
}
