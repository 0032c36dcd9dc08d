// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/merge/MapMerge.h"

namespace {

// Checks a three-way merge of plain maps: two edited copies of a common base go in, and one map
// and a list of conflict texts come out. Symbols are matched by name and links by their two ends
// in either order. Where both sides changed the same thing differently, ours wins and a conflict
// is reported. Most cases are rows of a table whose edits are small functions applied to fresh
// copies of the base; the last test needs a base of its own.
PlainSymbol Symbol(const char* name, double left, const char* title = "host")
{
    return PlainSymbol{name, left, 0, left + 32, 44, title, 0, 143, {}};
}

// The base every case starts from: three servers, links 1-2 and 2-3.
PlainMap Base()
{
    PlainMap map;
    map.paper = CSize(800, 600);
    map.symbols = {Symbol("1", 0), Symbol("2", 100), Symbol("3", 200)};
    map.links = {{"1", "2", "", "", ""}, {"2", "3", "", "", ""}};
    return map;
}

using Edit = void (*)(PlainMap&);

// The expected map is given as an edit of the base too, so a row states just what differs from it.
struct MergeCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Edit ours;
    Edit theirs;
    Edit expected;
    std::vector<std::string> conflicts;
};

class MapMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MapMergeTest, MergesByNameAndEnds)
{
    const MergeCase& c = GetParam();
    PlainMap ours = Base();
    PlainMap theirs = Base();
    PlainMap expected = Base();
    c.ours(ours);
    c.theirs(theirs);
    c.expected(expected);
    // The order of the arguments matters: the second map wins a conflict, the third gives way.
    const MapMergeResult result = MergeMaps(Base(), ours, theirs);
    EXPECT_EQ(result.map, expected);
    EXPECT_EQ(result.conflicts, c.conflicts);
}

void Nothing(PlainMap&) {}
// Both edges shift by 10, from 0..32 to 10..42, so the width stays 32.
void MoveOne(PlainMap& map) { map.symbols[0].left = 10, map.symbols[0].right = 42; }
void RetitleThree(PlainMap& map) { map.symbols[2].title = "db"; }
void MoveOneAndRetitleThree(PlainMap& map) { MoveOne(map), RetitleThree(map); }
void RetitleOneWeb(PlainMap& map) { map.symbols[0].title = "web"; }
void RetitleOneMail(PlainMap& map) { map.symbols[0].title = "mail"; }
// Takes the last symbol and the last link, which are symbol 3 and link 2-3 only as long as nothing
// has been added to the base.
void DeleteThree(PlainMap& map) { map.symbols.pop_back(), map.links.pop_back(); }
void LabelTwoThree(PlainMap& map) { map.links[1].label = "uplink"; }
void AddFourLinkedToOne(PlainMap& map)
{
    map.symbols.push_back(Symbol("4", 300, "printer"));
    map.links.push_back({"1", "4", "", "", ""});
}
void AddFiveLinkedToThree(PlainMap& map)
{
    map.symbols.push_back(Symbol("5", 400, "switch"));
    map.links.push_back({"3", "5", "", "", ""});
}
// Keeps the addition from ours ahead of the one from theirs, as the merged lists are expected to
// have it.
void AddFourAndFive(PlainMap& map) { AddFourLinkedToOne(map), AddFiveLinkedToThree(map); }
void LinkOneThree(PlainMap& map) { map.links.push_back({"1", "3", "", "", ""}); }
// The same link the other way round is the same link.
void LinkThreeOne(PlainMap& map) { map.links.push_back({"3", "1", "", "", ""}); }
void LinkOneThreeLabelled(PlainMap& map) { map.links.push_back({"1", "3", "wan", "", ""}); }
void WidePaper(PlainMap& map) { map.paper = CSize(1600, 600); }
void TallPaper(PlainMap& map) { map.paper = CSize(800, 1200); }
void PropertyOnTwo(PlainMap& map) { map.symbols[1].properties = {{"address", "192.0.2.2"}}; }
// Adds no symbol 5 itself, so the map must already hold one for the link to join anything.
void LinkOneToFive(PlainMap& map) { map.links.push_back({"1", "5", "", "", ""}); }
void AddFiveOnly(PlainMap& map) { map.symbols.push_back(Symbol("5", 400, "switch")); }
void AddFiveElsewhere(PlainMap& map) { map.symbols.push_back(Symbol("5", 900, "router")); }

// A conflict text takes the title from the side that still has the symbol, or from ours when both
// do: with 3 deleted in ours, "db" comes from theirs. The label case gives two conflicts: ours
// keeps its labelled link 2-3, but symbol 3 is untouched in ours and so goes with the deletion in
// theirs, which leaves the link without an end. Paper is merged as one value: 1600 x 600 against
// 800 x 1200 gives 1600 x 600, not 1600 x 1200.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapMergeTest,
    testing::Values(
        MergeCase{"disjoint_edits", MoveOne, RetitleThree, MoveOneAndRetitleThree, {}},
        MergeCase{"one_side_only", Nothing, PropertyOnTwo, PropertyOnTwo, {}},
        MergeCase{"same_edit", RetitleOneWeb, RetitleOneWeb, RetitleOneWeb, {}},
        MergeCase{"same_delete", DeleteThree, DeleteThree, DeleteThree, {}},
        MergeCase{"conflicting_edit", RetitleOneWeb, RetitleOneMail, RetitleOneWeb,
                  {"conflict: symbol 1 (\"web\") changed in ours, changed in theirs; ours kept"}},
        MergeCase{"delete_vs_edit", DeleteThree, RetitleThree, DeleteThree,
                  {"conflict: symbol 3 (\"db\") deleted in ours, changed in theirs; ours kept"}},
        MergeCase{"edit_vs_delete", RetitleThree, DeleteThree, RetitleThree,
                  {"conflict: symbol 3 (\"db\") changed in ours, deleted in theirs; ours kept"}},
        MergeCase{"added_on_both_sides", AddFourLinkedToOne, AddFiveLinkedToThree, AddFourAndFive, {}},
        MergeCase{"same_link_added_both_ways", LinkOneThree, LinkThreeOne, LinkOneThree, {}},
        MergeCase{"link_added_differently", LinkOneThree, LinkOneThreeLabelled, LinkOneThree,
                  {"conflict: link 1-3 added in ours, added in theirs; ours kept"}},
        MergeCase{"symbol_added_differently", AddFiveOnly, AddFiveElsewhere, AddFiveOnly,
                  {"conflict: symbol 5 (\"switch\") added in ours, added in theirs; ours kept"}},
        MergeCase{"label_vs_delete_of_its_symbol", LabelTwoThree, DeleteThree, DeleteThree,
                  {"conflict: link 2-3 changed in ours, deleted in theirs; ours kept",
                   "conflict: link 2-3 joins a symbol the merge deletes; dropped"}},
        MergeCase{"paper_on_both_sides", WidePaper, TallPaper, WidePaper,
                  {"conflict: paper changed in ours, changed in theirs; ours kept"}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(MapMergeLinkTest, ALinkToASymbolTheMergeDeletesIsDropped)
{
    // Theirs links 1 to a symbol 5 that only ours had added and then deleted again: the base never
    // had it, so the link would join nothing.
    PlainMap base = Base();
    // Symbol 5 is in the base and in theirs but not in ours, which the merge reads as a deletion
    // by ours.
    AddFiveOnly(base);
    PlainMap ours = Base();
    PlainMap theirs = base;
    LinkOneToFive(theirs);
    const MapMergeResult result = MergeMaps(base, ours, theirs);
    // Theirs left symbol 5 itself unchanged, so its deletion raises no conflict; the link is the
    // one thing reported.
    EXPECT_EQ(result.map, Base());
    EXPECT_EQ(result.conflicts, (std::vector<std::string>{"conflict: link 1-5 joins a symbol the merge deletes; dropped"}));
}

}
