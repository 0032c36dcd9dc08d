// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntityContainer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "model/DiagramConstants.h"
#include "tests/model/ModelTestObjects.h"

namespace {

// A container with the objects "a", "b", "c" in drawing order and a clear modified flag.
class ContainerTest : public testing::Test {
protected:
    // These tests check the container that owns a diagram's objects: its drawing order, selection,
    // groups, command broadcasts, paper record and list revision. Index 0 is the rearmost object
    // and the last index the frontmost. Calls with an index or object the container does not hold
    // change nothing and leave the modified flag alone. Since adding sets that flag, many tests
    // clear it before the step they examine. Subclasses that log calls show how far a broadcast
    // gets and which virtual methods the larger operations use.
    void SetUp() override
    {
        for (const char* title : {"a", "b", "c"})
            container.Add(MakeEntity(0, 0, 50, 40, title));
        container.SetModified(false);
    }

    // Joins the titles from back to front, so "abc" means that "c" is drawn last and lies on top.
    CString Order() const
    {
        CString order;
        for (int i = 0; i < container.GetSize(); ++i)
            order += container.GetAt(i)->GetTitle();
        return order;
    }

    // Returns the rearmost object with the title, or null if there is none. The ordering cases
    // rely on the null for their unknown object.
    CDiagramEntity* Find(const CString& title) const
    {
        for (int i = 0; i < container.GetSize(); ++i) {
            if (container.GetAt(i)->GetTitle() == title)
                return container.GetAt(i);
        }
        return nullptr;
    }

    CDiagramEntityContainer container;
};

TEST(ContainerLifeTest, NewContainerIsEmpty)
{
    CDiagramEntityContainer container;
    EXPECT_EQ(container.GetSize(), 0);
    EXPECT_EQ(container.GetPaperSize(), CSize(0, 0));
    EXPECT_FALSE(container.IsModified());
    // A limit of 0 does not turn undo off: other tests here take a snapshot under this default and
    // undo it.
    EXPECT_EQ(container.GetUndoLimit(), 0);
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_EQ(container.GetClipboardHandler(), nullptr);
}

TEST_F(ContainerTest, AddAppendsAtTheFrontAndOwns)
{
    EXPECT_EQ(Order(), "abc");
    auto entity = MakeEntity(0, 0, 1, 1, "d");
    entity->Select(true);
    // The plain pointer is taken before the move, as the unique pointer is empty afterwards. It
    // stays valid because the container keeps the object itself and not a copy.
    CDiagramEntity* added = entity.get();
    container.Add(std::move(entity));
    EXPECT_EQ(Order(), "abcd");
    EXPECT_EQ(added->GetContainer(), &container);
    EXPECT_TRUE(added->IsSelected());
    EXPECT_TRUE(container.IsModified());
    // Adding takes no snapshot. The caller has to take one first to make the change undoable.
    EXPECT_EQ(container.GetUndoCount(), 0);

    container.SetModified(false);
    // A null object is dropped without a trace, so neither the size nor the flag changes.
    container.Add(nullptr);
    EXPECT_EQ(container.GetSize(), 4);
    EXPECT_FALSE(container.IsModified());
}

TEST_F(ContainerTest, GetAtAndIndexOfIgnoreWhatIsNotThere)
{
    // Both ends are checked: -1 lies before the first object and 3 just past the last.
    EXPECT_EQ(container.GetAt(-1), nullptr);
    EXPECT_EQ(container.GetAt(3), nullptr);
    EXPECT_EQ(container.IndexOf(Find("c")), 2);
    const CDiagramEntity stranger;
    EXPECT_EQ(container.IndexOf(&stranger), -1);
    EXPECT_EQ(container.IndexOf(nullptr), -1);
}

TEST_F(ContainerTest, RemovalDeletesAndMarksModified)
{
    container.RemoveAt(1);
    EXPECT_EQ(Order(), "ac");
    EXPECT_TRUE(container.IsModified());

    // The flag is cleared again because the removal above set it, and the ignored calls below must
    // not.
    container.SetModified(false);
    container.RemoveAt(5);
    container.RemoveAt(-1);
    CDiagramEntity stranger;
    container.Remove(&stranger);
    container.Remove(nullptr);
    EXPECT_EQ(Order(), "ac");
    EXPECT_FALSE(container.IsModified());

    container.Remove(Find("c"));
    EXPECT_EQ(Order(), "a");
    container.RemoveAll();
    EXPECT_EQ(container.GetSize(), 0);

    // Emptying a container that is already empty is not a change to save.
    container.SetModified(false);
    container.RemoveAll();
    EXPECT_FALSE(container.IsModified());
}

TEST_F(ContainerTest, RemoveSelectedRemovesEverySelectedObject)
{
    // The two selected objects have an unselected one between them, so the indexes shift during
    // the removal and "b" must survive it.
    Find("a")->Select(true);
    Find("c")->Select(true);
    container.RemoveSelected();
    EXPECT_EQ(Order(), "b");
}

TEST_F(ContainerTest, SelectAllAndUnselectAll)
{
    container.SelectAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(container.GetAt(i)->IsSelected());
    // Without groups nothing is broadcast.
    EXPECT_FALSE(container.IsModified());
    container.UnselectAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(container.GetAt(i)->IsSelected());
}

// One move, the title of the object to move, and the order and modified flag expected afterwards.
struct OrderCase {
    const char* operation;
    const char* object;
    const char* order;
    bool modified;
};

// GoogleTest finds this function by its name and parameters and uses it to describe a case in its
// output.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.operation << " " << c.object; }

class DrawingOrderTest : public ContainerTest, public testing::WithParamInterface<OrderCase> {};

// Each case starts from the fixture's order "abc" with a clear flag.
TEST_P(DrawingOrderTest, MovesWithinTheDrawingOrder)
{
    const OrderCase& c = GetParam();
    // Null for the title "x", which tests that each move ignores a missing object.
    CDiagramEntity* entity = Find(c.object);
    const CString operation = c.operation;
    if (operation == "up")
        container.MoveUp(entity);
    else if (operation == "down")
        container.MoveDown(entity);
    else if (operation == "front")
        container.MoveToFront(entity);
    else
        container.MoveToBack(entity);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(container.IsModified(), c.modified);
}

// "up" on "a" swaps it with "b" and gives "bac". "up" on "c" and "down" on "a" have no neighbour
// to swap with and leave the flag clear. "front" on "c" leaves the order as it was too, yet sets
// the flag, since it does not check whether the object is already there.
INSTANTIATE_TEST_SUITE_P(Moves, DrawingOrderTest,
                         testing::Values(OrderCase{"up", "a", "bac", true}, OrderCase{"up", "c", "abc", false},
                                         OrderCase{"down", "c", "acb", true}, OrderCase{"down", "a", "abc", false},
                                         OrderCase{"front", "a", "bca", true}, OrderCase{"front", "c", "abc", true},
                                         OrderCase{"back", "c", "cab", true}, OrderCase{"back", "b", "bac", true},
                                         OrderCase{"up", "x", "abc", false}, OrderCase{"front", "x", "abc", false},
                                         OrderCase{"back", "x", "abc", false}, OrderCase{"down", "x", "abc", false}));

TEST_F(ContainerTest, SwapIgnoresInvalidIndexes)
{
    container.Swap(0, 2);
    EXPECT_EQ(Order(), "cba");
    container.SetModified(false);
    // Index 3 is one past the end. One bad index is enough for the whole swap to be ignored.
    container.Swap(0, 3);
    container.Swap(-1, 0);
    EXPECT_EQ(Order(), "cba");
    EXPECT_FALSE(container.IsModified());
}

TEST_F(ContainerTest, DuplicateAddsAnOffsetCopyAtTheFront)
{
    CDiagramEntity* source = Find("a");
    // The source is given a group to show that the copy does not join it.
    source->SetGroup(4);
    source->Select(true);
    container.SetModified(false);
    container.Duplicate(source);
    ASSERT_EQ(Order(), "abca");
    CDiagramEntity* copy = container.GetAt(3);
    // The source at (0, 0, 50, 40) is copied with an offset of 10 both ways and stays where it is.
    EXPECT_EQ(copy->GetRect(), CRect(10, 10, 60, 50));
    EXPECT_EQ(source->GetRect(), CRect(0, 0, 50, 40));
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(copy->GetGroup(), 0);
    EXPECT_EQ(copy->GetContainer(), &container);
    EXPECT_TRUE(container.IsModified());

    // An object outside the container is not duplicated, although it could be copied.
    CDiagramEntity stranger;
    container.Duplicate(&stranger);
    container.Duplicate(nullptr);
    EXPECT_EQ(container.GetSize(), 4);
}

TEST_F(ContainerTest, GroupSelectedGivesOneNewNumberAndMarksModified)
{
    // The call uses up a number itself, so the grouping below gets the one after it. If it returns
    // 7, the group is 8.
    const int next = NewGroupNumber() + 1;
    Find("a")->Select(true);
    Find("c")->Select(true);
    container.GroupSelected();
    // Both objects share one number, so it is drawn once for the whole selection and not once per
    // object.
    EXPECT_EQ(Find("a")->GetGroup(), next);
    EXPECT_EQ(Find("b")->GetGroup(), 0);
    EXPECT_EQ(Find("c")->GetGroup(), next);
    // Groups are saved with the diagram, so grouping is a change to save.
    EXPECT_TRUE(container.IsModified());

    container.SetModified(false);
    // Unselecting affects this object alone, so only "a" is ungrouped and "c" keeps its number.
    Find("c")->Select(false);
    container.UngroupSelected();
    EXPECT_EQ(Find("a")->GetGroup(), 0);
    EXPECT_EQ(Find("c")->GetGroup(), next);
    EXPECT_TRUE(container.IsModified());
}

TEST_F(ContainerTest, GroupingWithNothingSelectedUsesUpANumberAndChangesNothing)
{
    const int last = NewGroupNumber();
    container.GroupSelected();
    EXPECT_FALSE(container.IsModified());
    container.UngroupSelected();
    EXPECT_FALSE(container.IsModified());
    // GroupSelected takes last + 1 although nothing is selected, and UngroupSelected takes none,
    // so the next number is last + 2.
    EXPECT_EQ(NewGroupNumber(), last + 2);
}

TEST_F(ContainerTest, SelectAllWithGroupsBroadcastsAndMarksModified)
{
    Find("a")->SetGroup(3);
    Find("b")->SetGroup(3);
    container.SelectAll();
    // Selecting a grouped object broadcasts to its group, and that marks the container. Without
    // groups SelectAll leaves the flag clear.
    EXPECT_TRUE(container.IsModified());
}

// Records the commands it is offered and handles those it is told to.
class CommandProbe : public CDiagramEntity {
public:
    CommandProbe(std::vector<CString>* log, bool handles) : m_log(log), m_handles(handles) {}
    // Logs the offer first, then lets the base class do the real work, but answers with the preset
    // value. This separates how far a broadcast goes from what the command does.
    bool HandleCommand(UINT command, CDiagramEntity* sender, CWnd* parent) override
    {
        m_log->push_back(GetTitle());
        CDiagramEntity::HandleCommand(command, sender, parent);
        return m_handles;
    }

private:
    std::vector<CString>* m_log;
    bool m_handles;
};

TEST(BroadcastTest, StopsAtTheFirstObjectThatHandlesTheCommand)
{
    std::vector<CString> log;
    CDiagramEntityContainer container;
    for (const char* title : {"a", "b", "c", "d"}) {
        // Only "a" declines the command, and only "b" is left unselected below. The two broadcasts
        // therefore stop at different objects.
        auto probe = std::make_unique<CommandProbe>(&log, CString(title) != "a");
        probe->SetTitle(title);
        probe->Select(CString(title) != "b");
        container.Add(std::move(probe));
    }
    container.SetModified(false);
    container.BroadcastCommand(CMD_COPY, true, nullptr, nullptr);
    // "a" is offered the command and declines, "b" is skipped as unselected and "c" handles it, so
    // "d" is not asked.
    EXPECT_EQ(log, (std::vector<CString>{"a", "c"}));
    EXPECT_TRUE(container.IsModified());

    log.clear();
    container.BroadcastCommand(CMD_COPY, false, nullptr, nullptr);
    // Without the restriction to selected objects "b" is asked too, and the walk ends there.
    EXPECT_EQ(log, (std::vector<CString>{"a", "b"}));
}

TEST(BroadcastTest, OnlyTheRearmostSelectedObjectMovesUp)
{
    CDiagramEntityContainer container;
    for (const char* title : {"a", "b", "c"})
        container.Add(MakeEntity(0, 0, 1, 1, title));
    container.GetAt(0)->Select(true);
    container.GetAt(1)->Select(true);
    // "a" swaps with "b" and reports the command as handled, which ends the walk before the
    // selected "b" gets its turn.
    container.BroadcastCommand(CMD_UP, true, nullptr, nullptr);
    EXPECT_EQ(container.GetAt(0)->GetTitle(), "b");
    EXPECT_EQ(container.GetAt(1)->GetTitle(), "a");
    EXPECT_EQ(container.GetAt(2)->GetTitle(), "c");
}

TEST(BroadcastTest, CutOfTheLastObjectEndsTheWalkSafely)
{
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 1, 1, "a"));
    container.Add(MakeEntity(0, 0, 1, 1, "b"));
    // The last object is chosen because cutting it shortens the list during the walk, leaving the
    // current index past the end.
    container.GetAt(1)->Select(true);
    container.BroadcastCommand(CMD_CUT, true, nullptr, nullptr);
    EXPECT_EQ(container.GetSize(), 1);
    EXPECT_EQ(container.GetPasteCount(), 1);
}

TEST(BroadcastTest, EmptyContainerIsNotMarked)
{
    CDiagramEntityContainer container;
    container.BroadcastCommand(CMD_CUT, false, nullptr, nullptr);
    // Here no object is offered the command, so nothing is marked.
    EXPECT_FALSE(container.IsModified());
}

TEST(PaperRecordTest, SavesThePaperSize)
{
    CDiagramEntityContainer container;
    container.SetPaperSize(CSize(800, 600));
    // Setting the paper size does not mark the diagram as changed.
    EXPECT_FALSE(container.IsModified());
    EXPECT_EQ(container.SaveToRecord(), "paper:800,600;");
    // The size is written as it stands, with no check for negative or zero values.
    container.SetPaperSize(CSize(-1, 0));
    EXPECT_EQ(container.SaveToRecord(), "paper:-1,0;");
}

// A record, whether it is accepted, and the size it gives. The size is not used for a rejected
// record.
struct PaperCase {
    CString record;
    bool accepted;
    CSize size;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << testing::PrintToString(c.record); }

class PaperLoadTest : public testing::TestWithParam<PaperCase> {};

TEST_P(PaperLoadTest, ReadsOnlyPaperRecords)
{
    CDiagramEntityContainer container;
    // A size that no record contains, so a rejected record can be seen to leave the old one in
    // place.
    container.SetPaperSize(CSize(7, 9));
    EXPECT_EQ(container.LoadFromRecord(GetParam().record), GetParam().accepted);
    EXPECT_EQ(container.GetPaperSize(), GetParam().accepted ? GetParam().size : CSize(7, 9));
    EXPECT_FALSE(container.IsModified());
}

// An accepted record has the exact name "paper", one colon and two fields. Spaces around the parts
// are ignored, a field without a number reads as 0, and numbers too large are held at the ends of
// the int range. "paper:,;" has two empty fields and gives (0, 0), but "paper:;" has only one and
// is rejected. The last two records pass their length of 11, as they would otherwise end at the
// zero character inside them.
INSTANTIATE_TEST_SUITE_P(
    Records, PaperLoadTest,
    testing::Values(
        PaperCase{"paper:800,600;", true, {800, 600}}, PaperCase{"paper: 800 , 600 ;", true, {800, 600}},
        PaperCase{" paper :800,600; \r\n", true, {800, 600}},
        // Only a final ";" is removed: the last digit stays.
        PaperCase{"paper:800,600", true, {800, 600}}, PaperCase{"paper:800,600;;", true, {800, 600}},
        PaperCase{"paper:,;", true, {0, 0}}, PaperCase{"paper:,", true, {0, 0}}, PaperCase{"paper:x,y;", true, {0, 0}},
        PaperCase{"paper:99999999999,-99999999999;", true, {INT_MAX, INT_MIN}}, PaperCase{"Paper:1,2;", false, {}},
        PaperCase{"paper:1;", false, {}}, PaperCase{"paper:1,2,3;", false, {}}, PaperCase{"paper:", false, {}},
        PaperCase{"paper:;", false, {}}, PaperCase{":", false, {}}, PaperCase{"", false, {}},
        PaperCase{"paper", false, {}}, PaperCase{"paper:1:2;", false, {}}, PaperCase{"basic:1,2,3,4,t,n,0;", false, {}},
        PaperCase{CString("paper:1\0,2;", 11), true, {1, 2}}, PaperCase{CString("pa\0per:1,2;", 11), false, {}}));

TEST_F(ContainerTest, ExportAllCollectsEveryObjectsText)
{
    CStringArray texts = {"kept"};
    container.ExportAll(texts, 3);
    // The texts are appended after what the array already holds. A plain object adds an empty
    // string, so the array still gains one entry per object.
    EXPECT_EQ(texts, (CStringArray{"kept", "", "", ""}));

    CDiagramEntityContainer empty;
    CStringArray none;
    empty.ExportAll(none, 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(ContainerTest, ResetRemovesObjectsAndSnapshotsAndKeepsThePaper)
{
    container.SetPaperSize(CSize(300, 200));
    // The snapshot gives Reset something to discard. The modified flag is clear afterwards,
    // although removing objects normally sets it.
    container.Snapshot();
    container.Reset();
    EXPECT_EQ(container.GetSize(), 0);
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_FALSE(container.IsModified());
    EXPECT_EQ(container.GetPaperSize(), CSize(300, 200));
}

}  // namespace

namespace {

// Records which of its virtual operations the base algorithms go through.
class RoutingContainer : public CDiagramEntityContainer {
public:
    // Each override logs its name and then calls the base class, so the container behaves as usual
    // while the calls are recorded.
    void RemoveAt(int index) override
    {
        calls.push_back("RemoveAt");
        CDiagramEntityContainer::RemoveAt(index);
    }
    void RemoveAll() override
    {
        calls.push_back("RemoveAll");
        CDiagramEntityContainer::RemoveAll();
    }
    void Add(std::unique_ptr<CDiagramEntity> entity) override
    {
        calls.push_back("Add");
        CDiagramEntityContainer::Add(std::move(entity));
    }
    std::vector<CString> calls;
};

TEST(ContainerRoutingTest, EveryDeletionGoesThroughRemoveAt)
{
    RoutingContainer container;
    for (int i = 0; i < 4; ++i)
        container.Add(MakeEntity(0, 0, 1, 1));
    container.GetAt(0)->Select(true);
    container.GetAt(1)->Select(true);
    // Adding the objects was logged as well, so the log is emptied before the deletions.
    container.calls.clear();

    container.RemoveSelected();
    container.Remove(container.GetAt(0));
    container.Cut(container.GetAt(0));
    // Two calls come from the two selected objects, one from Remove and one from Cut. A subclass
    // that overrides RemoveAt therefore sees each of these deletions.
    EXPECT_EQ(container.calls, (std::vector<CString>{"RemoveAt", "RemoveAt", "RemoveAt", "RemoveAt"}));
    EXPECT_EQ(container.GetSize(), 0);
}

TEST(ContainerRoutingTest, UndoDuplicateAndPasteGoThroughTheVirtuals)
{
    RoutingContainer container;
    container.Add(MakeEntity(0, 0, 1, 1));
    container.Snapshot();
    container.calls.clear();

    container.Undo();
    container.Duplicate(container.GetAt(0));
    container.Copy(container.GetAt(0));
    container.Paste();
    // Undo accounts for RemoveAll and the first Add, which puts back the one saved object.
    // Duplicate and Paste add one each, and Copy changes no list.
    EXPECT_EQ(container.calls, (std::vector<CString>{"RemoveAll", "Add", "Add", "Add"}));
}

}  // namespace

TEST(ContainerListRevision, MovesOnExactlyWhenObjectsJoinOrLeave)
{
    // The change is a plain function pointer, which works because the lambdas below capture
    // nothing.
    struct Case {
        const char* change;
        void (*apply)(CDiagramEntityContainer&);
        bool moves;
    };
    // Undo counts as a change even when it restores the same number of objects, since they are
    // replaced by others. Moving objects within the order does not count, as the same ones remain.
    const Case cases[] = {
        {"add", [](CDiagramEntityContainer& c) { c.Add(MakeEntity(0, 0, 10, 10, "d")); }, true},
        {"remove at", [](CDiagramEntityContainer& c) { c.RemoveAt(1); }, true},
        {"remove selected", [](CDiagramEntityContainer& c) { c.GetAt(0)->Select(true); c.RemoveSelected(); }, true},
        {"remove all", [](CDiagramEntityContainer& c) { c.RemoveAll(); }, true},
        {"undo", [](CDiagramEntityContainer& c) { c.Snapshot(); c.Undo(); }, true},
        {"paste", [](CDiagramEntityContainer& c) { c.Copy(c.GetAt(0)); c.Paste(); }, true},
        {"duplicate", [](CDiagramEntityContainer& c) { c.Duplicate(c.GetAt(0)); }, true},
        {"cut", [](CDiagramEntityContainer& c) { c.Cut(c.GetAt(2)); }, true},
        {"bounds", [](CDiagramEntityContainer& c) { c.GetAt(0)->SetBounds(5, 5, 60, 60); }, false},
        {"selection", [](CDiagramEntityContainer& c) { c.SelectAll(); }, false},
        {"order", [](CDiagramEntityContainer& c) { c.MoveUp(c.GetAt(0)); c.MoveToBack(c.GetAt(2)); }, false},
        {"snapshot", [](CDiagramEntityContainer& c) { c.Snapshot(); }, false},
        {"remove of an object not in it", [](CDiagramEntityContainer& c) { c.RemoveAt(3); }, false},
        {"undo with nothing to undo", [](CDiagramEntityContainer& c) { c.ClearUndo(); c.Undo(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new container for each case keeps one change from affecting the next.
        CDiagramEntityContainer fresh;
        for (const char* title : {"a", "b", "c"})
            fresh.Add(MakeEntity(0, 0, 50, 40, title));
        // Read after the objects are added, as each of those additions moves the number too.
        const std::uint64_t before = fresh.GetListRevision();
        c.apply(fresh);
        // Only a difference is checked. How far the number moves is left open, so callers should
        // compare it for equality alone.
        EXPECT_EQ(fresh.GetListRevision() != before, c.moves);
    }
    // Unique across containers: a canvas moved to another container never finds its old number.
    EXPECT_NE(CDiagramEntityContainer().GetListRevision(), CDiagramEntityContainer().GetListRevision());
}
