// SPDX-License-Identifier: GPL-3.0-or-later
// The two small containers under the map's index: the name table, which must keep finding every
// name as it grows, and the slot list, which must keep its items as they move from their place in
// the list to the heap.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "network/NameTable.h"
#include "network/SlotList.h"

namespace {

TEST(NameTable, FindsEveryNameItWasGivenAcrossGrowingAndNoOther)
{
    NameTable table;
    table.Clear(0);
    std::vector<CString> names = {"", "0", "00", "1", " 1", "1 ", "a rather long name of a symbol", "caf\xe9"};
    for (int i = 2; i < 5000; ++i)
        names.push_back(std::to_string(i));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.Enter(names[i]), i) << "'" << names[i] << "'";
    // Entered again, a name keeps its number and makes no entry.
    EXPECT_EQ(table.Enter("1"), 3u);
    EXPECT_EQ(table.Entries().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(table.Find(names[i]), i) << "'" << names[i] << "'";
        EXPECT_EQ(table[static_cast<std::uint32_t>(i)].name, names[i]);
    }
    for (const char* absent : {"5000", "-1", "01", "1  ", "a rather long name of a symbo"})
        EXPECT_EQ(table.Find(absent), NameTable::kNone) << "'" << absent << "'";
    table.Clear(10);
    EXPECT_EQ(table.Find("0"), NameTable::kNone);
    EXPECT_TRUE(table.Entries().empty());
}

std::vector<std::uint32_t> Sorted(const SlotList& list)
{
    std::vector<std::uint32_t> items(list.begin(), list.end());
    std::sort(items.begin(), items.end());
    return items;
}

TEST(SlotList, KeepsItsItemsInPlaceAndOnTheHeap)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> pushed;
        std::vector<std::uint32_t> erased;
        std::vector<std::uint32_t> left;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {4}, {}},
        {"one, erased", {7}, {7}, {}},
        {"two in place, the first erased", {7, 9}, {7}, {9}},
        {"an item not there", {7, 9}, {8}, {7, 9}},
        {"past the place, to the heap", {1, 2, 3, 4, 5}, {2, 5}, {1, 3, 4}},
        {"a repeated item goes once per erase", {3, 3, 3}, {3}, {3, 3}},
        {"many", {10, 11, 12, 13, 14, 15, 16, 17, 18}, {10, 18, 14}, {11, 12, 13, 15, 16, 17}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SlotList list;
        for (std::uint32_t item : test.pushed)
            list.push_back(item);
        for (std::uint32_t item : test.erased)
            list.Erase(item);
        EXPECT_EQ(Sorted(list), test.left);
        EXPECT_EQ(list.empty(), test.left.empty());
        SlotList moved = std::move(list);
        EXPECT_EQ(Sorted(moved), test.left);
        moved.clear();
        EXPECT_TRUE(moved.empty());
    }
}

}
