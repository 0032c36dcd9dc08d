// SPDX-License-Identifier: GPL-3.0-or-later
// The properties panel's view of the selection: shared and mixed values, and edits that are one
// undo step each, or nothing at all when they change nothing.

#include <gtest/gtest.h>

#include <functional>

#include "network/SelectedSymbols.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

using Shared = SelectedSymbols::Shared;
using Rows = std::vector<std::pair<CString, Shared>>;
using Entries = std::vector<SymbolProperties::Entry>;

// Three symbols, the first two selected: a router and a switch with some properties in common.
class Selection : public testing::Test {
protected:
    // The first two symbols agree on title and "os", differ in picture (144 and 145), and each has
    // one key the other lacks. The third is neither selected nor changed, so the tests can show
    // that an edit stays within the selection.
    Selection()
    {
        a = AddSymbol(map, 0, 0, true);
        b = AddSymbol(map, 100, 0, true);
        c = AddSymbol(map, 200, 0);
        a->SetSymbol(144);
        b->SetSymbol(145);
        a->SetTitle("core");
        b->SetTitle("core");
        a->SetProperty("address", "192.0.2.1");
        a->SetProperty("os", "IOS");
        b->SetProperty("os", "IOS");
        b->SetProperty("vendor", "Acme");
        // Filling the map may set the flag, so it is cleared last; a test that finds it set then
        // knows its own edit did it.
        map.SetModified(false);
    }

    CNetworkEntityContainer map;
    // These pointers do not own; the map does. After an Undo the tests fetch the symbol again by
    // index instead of using them.
    CNetworkSymbol* a;
    CNetworkSymbol* b;
    CNetworkSymbol* c;
};

}

TEST_F(Selection, SharedValuesShowAndDifferingOnesAreMixed)
{
    SelectedSymbols selected(map);
    EXPECT_EQ(selected.Symbols().size(), 2u);
    EXPECT_EQ(selected.Title(), (Shared{"core", false}));
    // Pictures 144 and 145 differ, and a mixed kind reads as 0.
    EXPECT_EQ(selected.Kind(), 0);
    // A key that only one of the symbols has counts as mixed, just like differing values:
    // "address" is on a alone, so its row is empty and flagged.
    EXPECT_EQ(selected.Properties(),
              (Rows{{"address", {"", true}}, {"os", {"IOS", false}}, {"vendor", {"", true}}}));

    map.UnselectAll();
    c->Select(true);
    SelectedSymbols one(map);
    EXPECT_EQ(one.Title(), (Shared{"title", false}));
    EXPECT_EQ(one.Kind(), SYMBOL_SERVER);
    EXPECT_TRUE(one.Properties().empty());
}

TEST_F(Selection, EachEditIsOneUndoStepOnAllSelectedSymbolsAndAnEmptyEditIsNone)
{
    struct Step {
        const char* what;
        std::function<bool(SelectedSymbols&)> edit;
        bool changes;
        Entries a;
        Entries b;
    };
    // The steps build on each other: each starts from the entries the one before left. In the
    // fourth, a's "address" value takes over "vendor" in the place of "address" and the old "Acme"
    // goes, while b has no "address" and stays as it was; one changed symbol is enough for true.
    const Step steps[] = {
        {"a value for both", [](SelectedSymbols& s) { return s.SetProperty("vendor", "Acme"); }, true,
         {{"address", "192.0.2.1"}, {"os", "IOS"}, {"vendor", "Acme"}}, {{"os", "IOS"}, {"vendor", "Acme"}}},
        {"the same value again", [](SelectedSymbols& s) { return s.SetProperty("os", "IOS"); }, false,
         {{"address", "192.0.2.1"}, {"os", "IOS"}, {"vendor", "Acme"}}, {{"os", "IOS"}, {"vendor", "Acme"}}},
        {"a key renamed where it stands", [](SelectedSymbols& s) { return s.RenameProperty("os", "software"); }, true,
         {{"address", "192.0.2.1"}, {"software", "IOS"}, {"vendor", "Acme"}}, {{"software", "IOS"}, {"vendor", "Acme"}}},
        {"renamed onto a key one of them has", [](SelectedSymbols& s) { return s.RenameProperty("address", "vendor"); },
         true, {{"vendor", "192.0.2.1"}, {"software", "IOS"}}, {{"software", "IOS"}, {"vendor", "Acme"}}},
        {"a key removed", [](SelectedSymbols& s) { return s.RemoveProperty("software"); }, true,
         {{"vendor", "192.0.2.1"}}, {{"vendor", "Acme"}}},
        {"a key nobody has", [](SelectedSymbols& s) { return s.RemoveProperty("software"); }, false,
         {{"vendor", "192.0.2.1"}}, {{"vendor", "Acme"}}},
    };
    // Running total over the steps: four of the six change something, so the history ends at 4.
    int undoSteps = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared for every step, or a change made earlier would hide a step that wrongly leaves
        // the flag alone.
        map.SetModified(false);
        SelectedSymbols selected(map);
        EXPECT_EQ(step.edit(selected), step.changes);
        undoSteps += step.changes ? 1 : 0;
        EXPECT_EQ(map.GetUndoCount(), undoSteps);
        EXPECT_EQ(map.IsModified(), step.changes);
        EXPECT_EQ(a->GetProperties().Entries(), step.a);
        EXPECT_EQ(b->GetProperties().Entries(), step.b);
        EXPECT_TRUE(c->GetProperties().IsEmpty());
    }
    // Undo of the last change gives both symbols back as they were before it.
    map.Undo();
    // The sixth step recorded nothing, so this undo takes back the fifth, the removal of
    // "software".
    auto* first = static_cast<CNetworkSymbol*>(map.GetAt(0));
    EXPECT_EQ(first->GetProperties().Entries(), (Entries{{"vendor", "192.0.2.1"}, {"software", "IOS"}}));
}

TEST_F(Selection, TitleAndKindGoToEverySelectedSymbol)
{
    SelectedSymbols selected(map);
    // Both titles are "core" already, so nothing is recorded; the two undo steps counted at the
    // end are the kind and the later title.
    EXPECT_FALSE(selected.SetTitle("core"));
    EXPECT_EQ(map.GetUndoCount(), 0);
    EXPECT_TRUE(selected.SetKind(146));
    EXPECT_EQ(a->GetSymbol(), 146);
    EXPECT_EQ(b->GetSymbol(), 146);
    EXPECT_EQ(c->GetSymbol(), SYMBOL_SERVER);
    EXPECT_TRUE(selected.SetTitle("edge"));
    EXPECT_EQ(b->GetTitle(), "edge");
    EXPECT_EQ(map.GetUndoCount(), 2);
    EXPECT_TRUE(map.IsModified());
}
