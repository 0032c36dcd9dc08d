// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"

namespace {

// Each step adds a symbol linked to the first one, so the number of symbols and links tells the
// steps apart.
TEST(UndoBudgetLinks, TheLinksOfADroppedSnapshotGoWithItsObjects)
{
    CNetworkEntityContainer map;
    map.Add(std::make_unique<CNetworkSymbol>(SYMBOL_SERVER));
    std::vector<CString> names{map.GetAt(0)->GetName()};
    std::size_t oneStep = 0;
    for (int step = 1; step <= 6; ++step) {
        map.Snapshot();
        if (step == 1) {
            oneStep = map.GetUndoBytes();
            // Snapshots share what did not change, so each step costs one symbol, one link and the
            // chunks that hold them more than the one before, which grow with the map: room for
            // the last three or so.
            map.SetUndoBudget(12 * oneStep);
        }
        map.Add(std::make_unique<CNetworkSymbol>(SYMBOL_CLIENT));
        names.push_back(map.GetAt(step)->GetName());
        map.AddLink(std::make_unique<CNetworkLink>(names.front(), names.back()));
    }
    ASSERT_LT(map.GetUndoCount(), 6);
    ASSERT_GT(map.GetUndoCount(), 1);
    EXPECT_GT(map.GetUndoBytes(), oneStep);
    EXPECT_LE(map.GetUndoBytes(), map.GetUndoBudget());
    // Each undo brings back the objects and the links of the same moment.
    while (map.GetUndoCount() > 0) {
        map.Undo();
        EXPECT_EQ(map.GetLinkCount(), map.GetSize() - 1);
        for (int i = 0; i < map.GetLinkCount(); ++i)
            EXPECT_EQ(map.GetLinkAt(i)->m_to, names[static_cast<std::size_t>(i) + 1]);
    }
    EXPECT_GT(map.GetSize(), 1);
}

TEST(UndoBudgetLinks, ALinksLabelCountsInTheBytesOfItsSnapshot)
{
    CNetworkEntityContainer map;
    map.AddLink(std::make_unique<CNetworkLink>("0", "1"));
    map.Snapshot();
    const std::size_t unlabelled = map.GetUndoBytes();
    map.ClearUndo();
    map.SetLinkLabel(map.GetLinkAt(0), CString(10000, 'x'));
    map.Snapshot();
    EXPECT_GE(map.GetUndoBytes(), unlabelled + 10000);
}

}
