// SPDX-License-Identifier: GPL-3.0-or-later
// What a container that keeps indexes over its objects hears from the base: every replacement of
// the whole object list, every change of the drawing order; and the selection of groups, which
// must cost one walk per selection, not one per member.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/CDiagramEntityContainer.h"
#include "model/DiagramConstants.h"
#include "tests/model/ModelTestObjects.h"

namespace {

// Checks what a container tells a derived class through two protected hooks, and how selecting
// spreads over groups. HookContainer writes each hook call to a log; every case starts with three
// objects and a cleared log, makes its change and compares the log. The selection tests set
// SelectObjects against single Select calls, and count the offers that group members receive
// through HandleCommand while SelectAll runs.
class HookContainer : public CDiagramEntityContainer {
public:
    ~HookContainer() override { heard.clear(); }
    std::vector<CString> heard;

protected:
    void OnObjectListReplaced() override { heard.push_back("replaced"); }
    void OnObjectOrderChanged() override { heard.push_back("order"); }
};

struct HookCase {
    const char* name;
    std::function<void(HookContainer&)> change;
    std::vector<CString> heard;
};

TEST(ContainerHooks, ReplacementsAndOrderChangesAreHeard)
{
    // Index 0 is the back of the drawing order, so MoveDown on it has nowhere to go and stays
    // silent. The redo case clears the log after its Undo, which leaves only what Redo reports.
    const std::vector<HookCase> cases = {
        {"undo", [](HookContainer& c) { c.Snapshot(); c.Undo(); }, {"replaced"}},
        {"redo", [](HookContainer& c) { c.Snapshot(); c.Undo(); c.heard.clear(); c.Redo(); }, {"replaced"}},
        {"redo without an undo", [](HookContainer& c) { c.Redo(); }, {}},
        {"undo without a snapshot", [](HookContainer& c) { c.Undo(); }, {}},
        {"remove all", [](HookContainer& c) { c.RemoveAll(); }, {"replaced"}},
        {"reset", [](HookContainer& c) { c.Reset(); }, {"replaced"}},
        {"to front", [](HookContainer& c) { c.MoveToFront(c.GetAt(0)); }, {"order"}},
        {"to back", [](HookContainer& c) { c.MoveToBack(c.GetAt(2)); }, {"order"}},
        {"up", [](HookContainer& c) { c.MoveUp(c.GetAt(0)); }, {"order"}},
        {"down at the back", [](HookContainer& c) { c.MoveDown(c.GetAt(0)); }, {}},
        {"swap", [](HookContainer& c) { c.Swap(0, 2); }, {"order"}},
        {"add, remove, select", [](HookContainer& c) { c.Add(MakeEntity(0, 0, 1, 1)); c.RemoveAt(0); c.SelectAll(); }, {}},
    };
    for (const HookCase& test : cases) {
        SCOPED_TRACE(test.name);
        HookContainer container;
        for (int i = 0; i < 3; ++i)
            container.Add(MakeEntity(0, 0, 10, 10));
        container.heard.clear();
        test.change(container);
        // The lists must match in full, so a hook called twice for one change fails as much as a
        // missing call.
        EXPECT_EQ(container.heard, test.heard);
    }
}

// Counts the group-selection offers it receives.
class OfferCounter : public CDiagramEntity {
public:
    explicit OfferCounter(int* offers) : m_offers(offers) {}
    bool HandleCommand(UINT command, CDiagramEntity* sender, CWnd* parent) override
    {
        // Only counted here; the command still goes on to the base, so that counting does not
        // alter how the entity responds.
        if (command == CMD_SELECTGROUP)
            ++*m_offers;
        return CDiagramEntity::HandleCommand(command, sender, parent);
    }

private:
    int* m_offers;
};

// Six objects: groups 4, 4, 0, 7, 7, 4 in drawing order, none selected.
struct GroupCase {
    const char* name;
    // Indexes into the six objects, in the order in which they are selected.
    std::vector<int> chosen;
    std::vector<bool> selected;
    bool modified;
};

TEST(ContainerHooks, SelectingObjectsSelectsTheirWholeGroupsAsOneSelectAfterAnotherWould)
{
    // Choosing 5 and 3 selects 0, 1 and 5 through group 4, and 3 and 4 through group 7. Object 2
    // has group 0, which is no group, and stays out. Only a selection that reaches a group marks
    // the container modified.
    const std::vector<GroupCase> cases = {
        {"nothing", {}, {false, false, false, false, false, false}, false},
        {"an ungrouped object", {2}, {false, false, true, false, false, false}, false},
        {"one member", {1}, {true, true, false, false, false, true}, true},
        {"members of two groups", {5, 3}, {true, true, false, true, true, true}, true},
        {"every object", {0, 1, 2, 3, 4, 5}, {true, true, true, true, true, true}, true},
    };
    for (const GroupCase& test : cases) {
        SCOPED_TRACE(test.name);
        for (bool oneByOne : {false, true}) {
            CDiagramEntityContainer container;
            for (int group : {4, 4, 0, 7, 7, 4}) {
                container.Add(MakeEntity(0, 0, 10, 10));
                container.GetAt(container.GetSize() - 1)->SetGroup(group);
            }
            // Adding and grouping may have set the flag, which should tell of the selection alone.
            container.SetModified(false);
            std::vector<CDiagramEntity*> chosen;
            for (int index : test.chosen)
                chosen.push_back(container.GetAt(index));
            if (oneByOne) {
                for (CDiagramEntity* object : chosen)
                    object->Select(true);
            } else {
                container.SelectObjects(chosen);
            }
            std::vector<bool> selected;
            for (int i = 0; i < container.GetSize(); ++i)
                selected.push_back(container.GetAt(i)->IsSelected());
            EXPECT_EQ(selected, test.selected) << (oneByOne ? "one Select after another" : "SelectObjects");
            EXPECT_EQ(container.IsModified(), test.modified) << (oneByOne ? "one Select after another" : "SelectObjects");
        }
    }
}

TEST(ContainerHooks, SelectAllOffersALargeGroupItsSelectionOnceNotOncePerMember)
{
    // Declared before the container, so it outlives the entities that keep a pointer to it.
    int offers = 0;
    CDiagramEntityContainer container;
    for (int i = 0; i < 300; ++i) {
        auto object = std::make_unique<OfferCounter>(&offers);
        object->SetGroup(9);
        container.Add(std::move(object));
    }
    container.SelectAll();
    // One offer for each of the 300 members. Offering the whole group again for every member
    // selected would come to 300 x 300 = 90000.
    EXPECT_EQ(offers, 300);
    for (int i = 0; i < container.GetSize(); ++i)
        EXPECT_TRUE(container.GetAt(i)->IsSelected());
}

}
