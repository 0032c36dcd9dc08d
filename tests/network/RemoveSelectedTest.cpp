// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the selection in one pass leaves the map, its links and its modified flag exactly as
// deleting the selected objects one by one from the last did.

#include <gtest/gtest.h>

#include <vector>

#include "network/CNetworkSymbol.h"

#include "tests/network/NetworkTestMaps.h"

namespace {

// Symbols named a, b, c, d and a second "b", linked a-b, b-c, c-d, d-a, a-missing.
struct RemovalCase {
    const char* name;
    std::vector<int> selected;
    std::vector<CString> objectsLeft;
    std::vector<CString> linksLeft;
    bool modified;
    // Where the symbol that the name "b" finds now stands; -1: none.
    int symbolB;
};

TEST(RemoveSelected, DeletesTheSelectedSymbolsAndEveryLinkThatNamesOne)
{
    const std::vector<RemovalCase> cases = {
        {"nothing selected", {}, {"a", "b", "c", "d", "b"}, {"a-b", "b-c", "c-d", "d-a", "a-missing"}, false, 4},
        {"one", {2}, {"a", "b", "d", "b"}, {"a-b", "d-a", "a-missing"}, true, 3},
        {"one of two that share a name", {4}, {"a", "b", "c", "d"}, {"c-d", "d-a", "a-missing"}, true, 1},
        {"two apart", {0, 3}, {"b", "c", "b"}, {"b-c"}, true, 2},
        {"all", {0, 1, 2, 3, 4}, {}, {}, true, -1},
    };
    for (const RemovalCase& test : cases) {
        SCOPED_TRACE(test.name);
        CNetworkEntityContainer map;
        for (const char* name : {"a", "b", "c", "d", "b"})
            AddSymbol(map, 0, 0)->SetName(name);
        for (const char* link : {"a-b", "b-c", "c-d", "d-a", "a-missing"}) {
            const CString text(link);
            const std::size_t dash = text.find('-');
            map.AddLink(std::make_unique<CNetworkLink>(text.substr(0, dash), text.substr(dash + 1)));
        }
        for (int index : test.selected)
            map.GetAt(index)->Select(true);
        map.SetModified(false);

        map.RemoveSelected();

        std::vector<CString> objects;
        for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
            objects.push_back(object->GetName());
        EXPECT_EQ(objects, test.objectsLeft);
        EXPECT_EQ(LinkNames(map.GetLinks()), test.linksLeft);
        EXPECT_EQ(map.IsModified(), test.modified);
        EXPECT_EQ(map.FindSymbol("b"), map.GetAt(test.symbolB));
    }
}

}
