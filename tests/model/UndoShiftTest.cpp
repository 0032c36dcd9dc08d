// SPDX-License-Identifier: GPL-3.0-or-later
// Objects that only move keep their copy in the undo history, shifted; undo and redo still give
// back every state exactly.

#include "model/UndoShift.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/CDiagramEntityContainer.h"
#include "tests/model/ModelTestObjects.h"

namespace {

struct ShiftCase {
    const char* what;
    UndoShift shift;
    UndoShift::Bounds before;
    UndoShift::Bounds after;
    bool kept;
    UndoShift expected;
};

class UndoShiftFollow : public testing::TestWithParam<ShiftCase> {};

TEST_P(UndoShiftFollow, KeepsTheCopyOnlyForWholeMovesThatFit)
{
    const ShiftCase& c = GetParam();
    UndoShift shift = c.shift;
    ASSERT_EQ(shift.Follow(c.before, c.after), c.kept) << c.what;
    const UndoShift expected = c.kept ? c.expected : c.shift;
    EXPECT_EQ(shift.dx, expected.dx) << c.what;
    EXPECT_EQ(shift.dy, expected.dy) << c.what;
}

constexpr double kHuge = 9007199254740992.0;  // 2^53: no longer every whole number nearby
constexpr double kMost = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoShiftFollow,
    testing::Values(ShiftCase{"right by one", {}, {0, 0, 10, 5}, {1, 0, 11, 5}, true, {1, 0}},
                    ShiftCase{"on top of an earlier shift", {3, -2}, {3, -2, 13, 3}, {1, 5, 11, 10}, true, {1, 5}},
                    ShiftCase{"back onto the copy", {4, 4}, {4, 4, 14, 9}, {0, 0, 10, 5}, true, {0, 0}},
                    ShiftCase{"wider", {}, {0, 0, 10, 5}, {1, 0, 12, 5}, false, {}},
                    ShiftCase{"taller", {}, {0, 0, 10, 5}, {0, 1, 10, 7}, false, {}},
                    ShiftCase{"by half a unit", {}, {0, 0, 10, 5}, {0.5, 0, 10.5, 5}, false, {}},
                    ShiftCase{"from a fraction", {}, {0.25, 0, 10.25, 5}, {1.25, 0, 11.25, 5}, false, {}},
                    ShiftCase{"left of the origin", {}, {-10, -5, 0, 0}, {-11, -5, -1, 0}, true, {-1, 0}},
                    ShiftCase{"far from the origin", {}, {1e15, 0, 1e15 + 10, 5}, {1e15 + 1, 0, 1e15 + 11, 5}, true,
                              {1, 0}},
                    ShiftCase{"a fraction far from the origin", {}, {1e15 + 0.5, 0, 1e15 + 10.5, 5},
                              {1e15 + 1.5, 0, 1e15 + 11.5, 5}, false, {}},
                    ShiftCase{"beyond exact doubles", {}, {kHuge, 0, kHuge + 2, 5}, {kHuge + 2, 0, kHuge + 4, 5},
                              false, {}},
                    ShiftCase{"a shift too far for the field", {}, {0, 0, 10, 5}, {kMost + 1, 0, kMost + 11, 5},
                              false, {}},
                    ShiftCase{"not a number", {}, {0, 0, 10, 5}, {std::numeric_limits<double>::quiet_NaN(), 0, 10, 5},
                              false, {}}));

// Every object's record, in drawing order: what a state is, as the file would keep it.
std::vector<std::string> Records(const CDiagramEntityContainer& container)
{
    std::vector<std::string> records;
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
        records.push_back(entity->SaveToRecord());
    return records;
}

// Steps of the kind an editor takes, each after a snapshot: every object moved, by whole units and
// by a fraction; some resized, retitled, reordered, removed; each state is then given back by undo
// and by redo exactly as it was.
TEST(UndoShiftHistory, UndoAndRedoGiveBackEveryStateOfMovesMixedWithOtherChanges)
{
    CDiagramEntityContainer container;
    for (int i = 0; i < 600; ++i)
        container.Add(MakeEntity(10.0 * i, 0, 10.0 * i + 5, 5, "t"));
    const auto moveAll = [&](double dx, double dy) {
        for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
            entity->OffsetBounds(dx, dy);
    };
    const std::vector<std::function<void()>> steps = {
        [&] { moveAll(1, 0); },
        [&] { moveAll(0, -3); },
        [&] { container.GetAt(300)->SetBounds(0, 0, 50, 50); },
        [&] { moveAll(2, 2); },
        [&] { moveAll(0.5, 0); },
        [&] { moveAll(-0.5, 0); },
        [&] { container.GetAt(10)->SetTitle("renamed"); },
        [&] { moveAll(-1, 1); },
        [&] { container.MoveToFront(container.GetAt(0)); },
        [&] { moveAll(4, 0); },
        [&] { container.RemoveAt(599); },
        [&] { moveAll(0, 1); },
    };
    std::vector<std::vector<std::string>> states{Records(container)};
    for (const auto& step : steps) {
        container.Snapshot();
        step();
        states.push_back(Records(container));
    }
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        container.Undo();
        ASSERT_EQ(Records(container), states[i]) << "undo to state " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        container.Redo();
        ASSERT_EQ(Records(container), states[i]) << "redo to state " << i;
    }
    // Half way back, and forward on another line.
    for (int i = 0; i < 6; ++i)
        container.Undo();
    container.Snapshot();
    moveAll(7, 7);
    const std::vector<std::string> branched = Records(container);
    container.Undo();
    EXPECT_EQ(Records(container), states[states.size() - 7]);
    container.Redo();
    EXPECT_EQ(Records(container), branched);
}

// Moving every object of a large diagram adds shifts to the history, not copies.
TEST(UndoShiftHistory, MovingEveryObjectCostsAFractionOfCopyingThem)
{
    CDiagramEntityContainer container;
    for (int i = 0; i < 10000; ++i)
        container.Add(MakeEntity(10.0 * i, 0, 10.0 * i + 5, 5, "t"));
    container.Snapshot();
    for (int step = 0; step < 3; ++step) {
        const std::size_t before = container.GetUndoBytes();
        for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
            entity->OffsetBounds(1, 0);
        container.Snapshot();
        EXPECT_LT(container.GetUndoBytes() - before, 10000 * sizeof(CDiagramEntity) / 8) << "step " << step;
    }
    container.GetAt(9999)->OffsetBounds(1, 0);
    container.Undo();
    EXPECT_EQ(container.GetAt(9999)->GetLeft(), 99993.0);
}

}
