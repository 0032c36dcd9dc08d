// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out a map away from the window's thread: Graphviz missing, crashing, hanging, failing or
// talking nonsense each give a message and leave the map as it was; Cancel does too; the real dot
// and sfdp lay the map out when they are installed.

#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "app/layout/MapArrangement.h"
#include "tests/app/layout/LayoutFixtures.h"

// Piles a tree of symbols on one spot, notes the rectangles, runs an arrangement and compares.
// Where a run must fail or be cancelled, the rectangles and the undo count have to come out as
// they went in. The quiet call needs no window, while the cancel test passes one so that a
// progress dialog can show. Which program runs is steered through the settings, either by
// DotStandIn or by setting a path directly.
TEST(MapArrangement, GraphvizThatFailsGivesAMessageAndLeavesTheMap)
{
    // In the first script the shell sends signal 11 to itself. In the second, exec puts sleep in
    // the shell's place, so the process to stop is the sleep itself. The last script reads all its
    // input before it answers, so the writing side does not meet a closed pipe.
    const struct {
        const char* script;
        double seconds;
        const char* message;
    } cases[] = {
        {"kill -SEGV $$", 30, "dot crashed (signal 11)"},
        {"exec sleep 600", 0.5, "dot took longer than 0.5 s and was stopped"},
        {"echo 'Error: syntax error in line 1' >&2; exit 1", 30, "dot failed (exit status 1): Error: syntax error in line 1"},
        {"cat >/dev/null; echo hello", 30, "dot gave output Tarnwick cannot read: line 1 should give the size of the drawing"},
    };
    for (const auto& c : cases) {
        // Made inside the loop, so each case's script and time limit are removed from the settings
        // before the next case sets its own.
        const DotStandIn dot(c.script, c.seconds);
        CNetworkEntityContainer map;
        PiledTree(map, 20);
        const std::vector<CRect> before = Rects(map);
        const ArrangeOutcome outcome = ArrangeMapQuietly(map, LayoutChoice::Dot, false);
        EXPECT_EQ(outcome.message.toStdString(), c.message);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(Rects(map), before);
        // PiledTree clears the modified flag at its end, so a flag found set here would come from
        // the arrangement.
        EXPECT_FALSE(map.IsModified());
        EXPECT_EQ(map.GetUndoCount(), 0);
    }
}

TEST(MapArrangement, MissingGraphvizSaysWhatToInstall)
{
    EnsureTestApplication();
    // A path that does not exist gives the same result on machines with and without Graphviz.
    QSettings().setValue(QStringLiteral("Layout/SfdpProgram"), QStringLiteral("/nonexistent/sfdp"));
    CNetworkEntityContainer map;
    PiledTree(map, 5);
    const std::vector<CRect> before = Rects(map);
    const ArrangeOutcome outcome = ArrangeMapQuietly(map, LayoutChoice::Sfdp, false);
    // Removed before the checks, so that later tests in the same process do not find the setting.
    QSettings().remove(QStringLiteral("Layout/SfdpProgram"));
    EXPECT_EQ(outcome.message.toStdString(), "sfdp is not installed: install the Debian package graphviz");
    EXPECT_EQ(Rects(map), before);
}

TEST(MapArrangement, CancelInTheProgressDialogLeavesTheMap)
{
    const DotStandIn dot("exec sleep 600");
    QWidget window;
    window.show();
    CNetworkEntityContainer map;
    PiledTree(map, 50);
    const std::vector<CRect> before = Rects(map);
    // This has to exist before ArrangeMap is called, since that call returns only when the layout
    // is over. Its timer looks for the dialog every 20 ms in the meantime.
    const CancelWhenShown cancel;
    const ArrangeOutcome outcome = ArrangeMap(map, LayoutChoice::Dot, false, &window);
    EXPECT_TRUE(cancel.Pressed());
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_EQ(Rects(map), before);
    EXPECT_EQ(map.GetUndoCount(), 0);
}

TEST(MapArrangement, RealGraphvizLaysTheMapOut)
{
    EnsureTestApplication();
    for (LayoutChoice choice : {LayoutChoice::Dot, LayoutChoice::Sfdp}) {
        const QString name = LayoutChoiceName(choice);
        // The skip leaves the whole test, so without dot the sfdp round is not tried either.
        if (QStandardPaths::findExecutable(name).isEmpty())
            GTEST_SKIP() << "Graphviz is not installed";
        CNetworkEntityContainer map;
        PiledTree(map, 100);
        const ArrangeOutcome outcome = ArrangeMapQuietly(map, choice, false);
        ASSERT_EQ(outcome.message.toStdString(), "") << name.toStdString();
        EXPECT_TRUE(outcome.changed);
        EXPECT_EQ(map.GetUndoCount(), 1);
        const std::vector<CRect> rects = Rects(map);
        // Each pair is compared once: 100 symbols make 4,950 pairs.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                CRect meet;
                EXPECT_FALSE(meet.IntersectRect(rects[i], rects[j])) << name.toStdString() << ": " << i << " and " << j;
            }
        // dot's ranks run down the tree: each parent stands above its children.
        for (std::size_t i = 1; i < rects.size() && choice == LayoutChoice::Dot; ++i)
            EXPECT_LT(rects[(i - 1) / 2].top, rects[i].top);
    }
}
