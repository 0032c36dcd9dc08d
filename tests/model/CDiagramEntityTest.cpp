// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "model/CDiagramEntityContainer.h"
#include "tests/model/ModelTestObjects.h"

namespace {

// Exercises a diagram entity through its public calls, first alone and then inside a container.
// The early tests set bounds, limits and other state and compare what the getters return, also
// after a reset, a clone and a CopyFrom. The later ones put an entity into a container that counts
// callbacks, clear the counts once the setup is done, make one change and look at the callbacks or
// the revision number. The group number counter is shared by the whole process, so its test works
// from a value it draws first.
TEST(DiagramEntityTest, NewObjectHasTheDefaults)
{
    const CDiagramEntity entity;
    EXPECT_EQ(entity.GetTypeName(), "basic");
    EXPECT_EQ(entity.GetTitle(), "");
    EXPECT_EQ(entity.GetName(), "");
    EXPECT_EQ(entity.GetRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(entity.GetHandleSize(), CSize(8, 8));
    EXPECT_EQ(entity.GetMinimumSize(), CSize(1, 1));
    EXPECT_EQ(entity.GetMaximumSize(), CSize(-1, -1));
    EXPECT_DOUBLE_EQ(entity.GetZoom(), 0.0);
    EXPECT_FALSE(entity.IsSelected());
    EXPECT_EQ(entity.GetGroup(), 0);
    EXPECT_EQ(entity.GetContainer(), nullptr);
    EXPECT_EQ(entity.GetPropertyDialog(), nullptr);
}

// Left and top have no expected value of their own, because the limits move only the right and
// bottom edges. A limit of -1 means there is none.
struct BoundsCase {
    CSize minimum;
    CSize maximum;
    double left, top, right, bottom;
    double expectedRight, expectedBottom;
};

void PrintTo(const BoundsCase& c, std::ostream* os)
{
    *os << c.left << "," << c.top << "," << c.right << "," << c.bottom << " min " << c.minimum.cx << "x" << c.minimum.cy
        << " max " << c.maximum.cx << "x" << c.maximum.cy;
}

class SetBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(SetBoundsTest, AppliesTheSizeLimitsKeepingLeftAndTop)
{
    const BoundsCase& c = GetParam();
    CDiagramEntity entity;
    entity.SetSizeConstraints(c.minimum, c.maximum);
    entity.SetBounds(c.left, c.top, c.right, c.bottom);
    EXPECT_DOUBLE_EQ(entity.GetLeft(), c.left);
    EXPECT_DOUBLE_EQ(entity.GetTop(), c.top);
    EXPECT_DOUBLE_EQ(entity.GetRight(), c.expectedRight);
    EXPECT_DOUBLE_EQ(entity.GetBottom(), c.expectedBottom);
}

// With a minimum of 2 and edges 0.6 to 1.4, the truncated width is 1, so the right edge becomes
// 0.6 + 2 = 2.6. With a minimum of 1 the same width passes and 1.4 stays, although the true width
// is only 0.8. The inverted 10 to 5 measures -5 and becomes 10 + 1 = 11, but stays at 5 when there
// is no minimum.
INSTANTIATE_TEST_SUITE_P(Limits, SetBoundsTest,
                         testing::Values(
                             // Inverted width and height are less than the minimum.
                             BoundsCase{{1, 1}, {-1, -1}, 10, 10, 5, 5, 11, 11},
                             BoundsCase{{32, 44}, {-1, -1}, 0, 0, 10, 10, 32, 44},
                             BoundsCase{{1, 1}, {20, -1}, 0, 0, 50, 50, 20, 50},
                             // The maximum is applied last and wins over a larger minimum.
                             BoundsCase{{40, 1}, {30, -1}, 0, 0, 10, 10, 30, 10},
                             // The width is measured on the truncated edges: 1 - 0.
                             BoundsCase{{1, 1}, {-1, -1}, 0.6, 0.6, 1.4, 1.4, 1.4, 1.4},
                             BoundsCase{{2, 2}, {-1, -1}, 0.6, 0.6, 1.4, 1.4, 2.6, 2.6},
                             BoundsCase{{-1, -1}, {-1, -1}, 10, 10, 5, 5, 5, 5},
                             BoundsCase{{1, 1}, {-1, -1}, 0, 0, 100, 40, 100, 40},
                             // Hostile edges measure without overflow.
                             BoundsCase{{1, 1}, {100, 100}, -1e300, 0, 1e300, 10, -1e300 + 100, 10}));

TEST(DiagramEntityTest, SetBoundsRectNormalizes)
{
    CDiagramEntity entity;
    // Both pairs of edges are put in order here, whereas SetBounds takes an inverted rectangle as
    // given and leaves it to the minimum size.
    entity.SetBoundsRect(CRect(50, 40, 10, 20));
    EXPECT_EQ(entity.GetRect(), CRect(10, 20, 50, 40));
}

TEST(DiagramEntityTest, OffsetBoundsAppliesTheLimits)
{
    CDiagramEntity entity;
    entity.SetBounds(0, 0, 10, 10);
    entity.SetMinimumSize(CSize(20, 20));
    // Moving alone would give 5, -5, 15, 5. The width and height of 10 are below 20, so right
    // becomes 5 + 20 = 25 and bottom -5 + 20 = 15.
    entity.OffsetBounds(5, -5);
    EXPECT_EQ(entity.GetRect(), CRect(5, -5, 25, 15));
}

TEST(DiagramEntityTest, EdgeSettersStoreOnlyTheEdge)
{
    CDiagramEntity entity;
    // A width of -5 is below the default minimum of 1, yet it stays: a single edge setter applies
    // no limits and does not normalize.
    entity.SetRight(-5);
    entity.SetBottom(-6);
    EXPECT_EQ(entity.GetRect(), CRect(0, 0, -5, -6));
}

TEST(DiagramEntityTest, GetRectTruncatesTowardZero)
{
    CDiagramEntity entity;
    entity.SetLeft(-1.9);
    entity.SetTop(1.9);
    entity.SetRight(2.5);
    entity.SetBottom(1e300);
    EXPECT_EQ(entity.GetRect(), CRect(-1, 1, 2, INT_MAX));
}

TEST(DiagramEntityTest, ResetKeepsTypeTitleGroupAndZoom)
{
    CDiagramEntity entity;
    entity.SetTypeName("kind");
    entity.SetTitle("t");
    entity.SetName("n");
    entity.SetGroup(4);
    entity.SetZoom(2.0);
    entity.SetHandleSize(CSize(3, 3));
    entity.SetSizeConstraints(CSize(5, 5), CSize(9, 9));
    entity.SetBounds(1, 1, 6, 6);
    entity.Select(true);
    entity.ResetToDefaults();
    EXPECT_EQ(entity.GetTypeName(), "kind");
    EXPECT_EQ(entity.GetTitle(), "t");
    EXPECT_EQ(entity.GetName(), "");
    EXPECT_EQ(entity.GetGroup(), 4);
    EXPECT_DOUBLE_EQ(entity.GetZoom(), 2.0);
    EXPECT_EQ(entity.GetHandleSize(), CSize(8, 8));
    EXPECT_EQ(entity.GetMinimumSize(), CSize(1, 1));
    EXPECT_FALSE(entity.IsSelected());
    // The bounds were set under the old minimum of 5 x 5.
    EXPECT_EQ(entity.GetRect(), CRect(0, 0, 5, 5));
}

TEST(DiagramEntityTest, CloneCopiesAllButGroupZoomAndDialog)
{
    CDiagramEntityContainer container;
    auto source = MakeEntity(10, 20, 110, 70, "A, B");
    source->SetName("7");
    source->SetTypeName("special");
    source->SetHandleSize(CSize(6, 6));
    source->SetSizeConstraints(CSize(2, 3), CSize(500, 400));
    source->SetZoom(1.5);
    source->Select(true);
    source->SetGroup(3);
    // Attached last, so the selecting and grouping above cannot have touched the container, and
    // its modified flag tells of the cloning alone.
    source->SetContainer(&container);

    const std::unique_ptr<CDiagramEntity> clone = source->CloneEntity();
    EXPECT_EQ(clone->GetTypeName(), "special");
    EXPECT_EQ(clone->GetTitle(), "A, B");
    EXPECT_EQ(clone->GetName(), "7");
    EXPECT_EQ(clone->GetRect(), CRect(10, 20, 110, 70));
    EXPECT_EQ(clone->GetHandleSize(), CSize(6, 6));
    EXPECT_EQ(clone->GetMinimumSize(), CSize(2, 3));
    EXPECT_EQ(clone->GetMaximumSize(), CSize(500, 400));
    EXPECT_TRUE(clone->IsSelected());
    EXPECT_EQ(clone->GetContainer(), &container);
    EXPECT_EQ(clone->GetGroup(), 0);
    EXPECT_DOUBLE_EQ(clone->GetZoom(), 0.0);
    // Copying a selected, grouped object broadcast nothing into the container.
    EXPECT_FALSE(container.IsModified());
}

TEST(DiagramEntityTest, CopyFromAppliesTheCopiedLimitsToTheCopiedBounds)
{
    CDiagramEntity source;
    source.SetBounds(0, 0, 5, 5);
    source.SetMinimumSize(CSize(20, 30));
    CDiagramEntity copy;
    // The result has to meet the copied minimum: right goes from 5 to 20 and bottom from 5 to 30,
    // where the copy's own default minimum of 1 x 1 would have let 5 x 5 through.
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetRect(), CRect(0, 0, 20, 30));
}

// The counter is the process's: earlier tests of the same program may have drawn from it.
TEST(NewGroupNumberTest, CountsUpByOneAndIgnoresLoadedGroups)
{
    const int last = NewGroupNumber();
    CDiagramEntity loaded;
    // The loaded groups are the very numbers the counter hands out next, so a load that moved it
    // past them would make the first draw below last + 6.
    for (int group = last + 1; group <= last + 5; ++group)
        ASSERT_TRUE(loaded.LoadFromRecord("basic:0,0,1,1,t,n," + std::to_string(group) + ";"));
    EXPECT_EQ(NewGroupNumber(), last + 1);
    EXPECT_EQ(NewGroupNumber(), last + 2);
    EXPECT_EQ(NewGroupNumber(), last + 3);
}

}  // namespace

// A container that counts what it hears of its objects' changes.
class ChangeCountingContainer : public CDiagramEntityContainer {
public:
    void OnEntityChanged(CDiagramEntity* entity) override
    {
        ++changes;
        last = entity;
    }
    int changes = 0;
    CDiagramEntity* last = nullptr;
};

// The change is a plain function pointer, so the lambdas in the table can capture nothing; they
// work on the entity passed in.
struct ChangeCase {
    const char* what;
    void (*change)(CDiagramEntity&);
    bool changes;
};

class EntityRevisionTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(EntityRevisionTest, EveryRealChangeMovesTheRevisionOnAndReachesTheContainer)
{
    ChangeCountingContainer container;
    container.Add(MakeEntity(10, 10, 50, 50, "web"));
    CDiagramEntity* entity = container.GetAt(0);
    entity->SetName("7");
    const std::uint64_t before = entity->GetRevision();
    // Adding and naming the entity may have been counted already; only the change under test
    // should count from here.
    container.changes = 0;

    GetParam().change(*entity);

    EXPECT_EQ(entity->GetRevision() != before, GetParam().changes);
    EXPECT_EQ(container.changes > 0, GetParam().changes);
    if (GetParam().changes) {
        EXPECT_EQ(container.last, entity);
    }
}

// The "same" cases repeat the values of the setup and must leave both the revision and the
// container alone. So must the zoom, although its value does change: code that watches the
// revision learns nothing of a new zoom.
INSTANTIATE_TEST_SUITE_P(
    Setters, EntityRevisionTest,
    ::testing::Values(ChangeCase{"move", [](CDiagramEntity& e) { e.OffsetBounds(1, 0); }, true},
                      ChangeCase{"same bounds", [](CDiagramEntity& e) { e.SetBounds(10, 10, 50, 50); }, false},
                      ChangeCase{"title", [](CDiagramEntity& e) { e.SetTitle("db"); }, true},
                      ChangeCase{"same title", [](CDiagramEntity& e) { e.SetTitle("web"); }, false},
                      ChangeCase{"name", [](CDiagramEntity& e) { e.SetName("8"); }, true},
                      ChangeCase{"select", [](CDiagramEntity& e) { e.Select(true); }, true},
                      ChangeCase{"group", [](CDiagramEntity& e) { e.SetGroup(3); }, true},
                      ChangeCase{"limits", [](CDiagramEntity& e) { e.SetMinimumSize(CSize(2, 2)); }, true},
                      ChangeCase{"zoom of a paint", [](CDiagramEntity& e) { e.SetZoom(2.0); }, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "same
        // bounds" becomes same_bounds. The names must also differ from each other.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A container that tells the changes of the bounds alone from the others.
class BoundsTellingContainer : public CDiagramEntityContainer {
public:
    void OnEntityChanged(CDiagramEntity*) override { ++others; }
    // Does not pass the call on to OnEntityChanged, so a move raises one counter only.
    // ChangeCountingContainer overrides just OnEntityChanged and still counts moves, so the base's
    // version of this hook has to end up there.
    void OnEntityBoundsChanged(CDiagramEntity*) override { ++bounds; }
    int others = 0;
    int bounds = 0;
};

TEST(EntityRevisionTest, AChangeOfTheBoundsAloneIsToldAsSuch)
{
    struct Case {
        const char* what;
        void (*change)(CDiagramEntity&);
        bool bounds;
        bool others;
    };
    const Case cases[] = {
        {"move", [](CDiagramEntity& e) { e.OffsetBounds(1, 2); }, true, false},
        {"one edge", [](CDiagramEntity& e) { e.SetLeft(3); }, true, false},
        {"resize", [](CDiagramEntity& e) { e.SetBounds(0, 0, 90, 90); }, true, false},
        {"title", [](CDiagramEntity& e) { e.SetTitle("db"); }, false, true},
        {"select", [](CDiagramEntity& e) { e.Select(true); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoundsTellingContainer container;
        container.Add(MakeEntity(10, 10, 50, 50, "web"));
        container.others = container.bounds = 0;
        c.change(*container.GetAt(0));
        EXPECT_EQ(container.bounds > 0, c.bounds);
        EXPECT_EQ(container.others > 0, c.others);
    }
}

TEST(EntityRevisionTest, AnObjectMadeAtTheAddressOfADeletedOneHasAnotherRevision)
{
    auto first = std::make_unique<CDiagramEntity>();
    const std::uint64_t old = first->GetRevision();
    // Freed before the second is made, so the allocator may hand out the same address again.
    // Address and revision together still tell the two apart, which a count starting afresh in
    // each object would not allow.
    first.reset();
    const auto second = std::make_unique<CDiagramEntity>();
    EXPECT_NE(second->GetRevision(), old);
}

TEST(EntityRevisionTest, ACopyOfAnObjectTellsNoContainerOfItsChanges)
{
    ChangeCountingContainer container;
    container.Add(MakeEntity(10, 10, 50, 50, "web"));
    // The clone still names this container in GetContainer, as the clone test expects, but it was
    // never added to it. The pointer alone must therefore not be enough to have changes reported.
    std::unique_ptr<CDiagramEntity> copy = container.GetAt(0)->CloneEntity();
    container.changes = 0;
    copy->SetTitle("db");
    copy->OffsetBounds(5, 5);
    EXPECT_EQ(container.changes, 0);
}
