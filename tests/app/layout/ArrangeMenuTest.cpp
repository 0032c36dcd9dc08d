// SPDX-License-Identifier: GPL-3.0-or-later
// Arrange > Layout in the window: one undo step over the selection, greyed where it cannot run,
// a message for a Graphviz that fails, and Cancel on a large map.

#include <gtest/gtest.h>

#include <QAction>
#include <QSettings>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/layout/MapArrangement.h"
#include "tests/app/layout/LayoutFixtures.h"

TEST(ArrangeMenu, TieredOnTheSelectionIsOneStepThatUndoGivesBack)
{
    AppHarness app;
    CNetworkEntityContainer& map = app.ActiveDocument()->m_map;
    map.SetPaperSize(CSize(200, 200));
    PiledTree(map, 12, 8);
    const std::vector<CRect> before = Rects(map);
    CMainFrame& frame = *app.App().GetMainFrame();
    frame.OnCommand(ID_LAYOUT_TIERED);
    const std::vector<CRect> after = Rects(map);
    // The selected eight moved apart; the other four stayed piled.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(after[i] == before[i], i >= 8) << i;
    EXPECT_EQ(map.GetUndoCount(), 1);
    EXPECT_TRUE(map.IsModified());
    frame.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Rects(map), before);
    EXPECT_EQ(map.GetPaperSize(), CSize(200, 200));
    EXPECT_TRUE(app.Prompts().errors.isEmpty());
}

TEST(ArrangeMenu, GreyedOnAnEmptyMapAndGraphvizGreyedWithWhatToInstall)
{
    AppHarness app;
    QSettings().setValue(QStringLiteral("Layout/DotProgram"), QStringLiteral("/nonexistent/dot"));
    CMainFrame& frame = *app.App().GetMainFrame();
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.GetAction(ID_LAYOUT_TIERED)->isEnabled());
    PiledTree(app.ActiveDocument()->m_map, 3);
    frame.UpdateCommandUI();
    EXPECT_TRUE(frame.GetAction(ID_LAYOUT_TIERED)->isEnabled());
    EXPECT_TRUE(frame.GetAction(ID_LAYOUT_CIRCLE)->isEnabled());
    EXPECT_FALSE(frame.GetAction(ID_LAYOUT_DOT)->isEnabled());
    EXPECT_EQ(frame.GetAction(ID_LAYOUT_DOT)->toolTip(), "dot is not installed: install the Debian package graphviz");
    QSettings().remove(QStringLiteral("Layout/DotProgram"));
}

TEST(ArrangeMenu, AGraphvizThatCrashesIsReportedAndTheMapStays)
{
    AppHarness app;
    const DotStandIn dot("kill -SEGV $$");
    CNetworkEntityContainer& map = app.ActiveDocument()->m_map;
    PiledTree(map, 10);
    const std::vector<CRect> before = Rects(map);
    app.App().GetMainFrame()->OnCommand(ID_LAYOUT_DOT);
    EXPECT_EQ(app.Prompts().errors, QStringList{"dot crashed (signal 11)"});
    EXPECT_EQ(Rects(map), before);
    EXPECT_EQ(map.GetUndoCount(), 0);
}

TEST(ArrangeMenu, CancelOnAMillionSymbolsLeavesTheMapAsItWas)
{
    AppHarness app;
    CNetworkEntityContainer& map = app.ActiveDocument()->m_map;
    // Out of the window's sight: a million symbols piled where it looks would take it seconds to
    // paint, and the test would wait for the paint instead of the layout.
    map.SetPaperSize(CSize(200000, 200000));
    PiledTree(map, 1000000, 0, 100000);
    map.SetModified(false);
    // As the window's first paint would have.
    map.PrepareForReaders();
    const CancelWhenShown cancel;
    // The dialog at once: a fast machine lays a million out in less than half a second.
    const ArrangeOutcome outcome = ArrangeMap(map, LayoutChoice::Tiered, false, app.App().GetMainFrame(), 0);
    EXPECT_TRUE(cancel.Pressed());
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(map.GetUndoCount(), 0);
    for (int i = 0; i < map.GetSize(); ++i)
        ASSERT_EQ(map.GetAt(i)->GetRect(), CRect(100000, 100000, 100032, 100044)) << i;
}
