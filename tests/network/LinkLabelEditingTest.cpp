// SPDX-License-Identifier: GPL-3.0-or-later
// Labels stay with their links through the edits that copy, replace or delete links.

#include <gtest/gtest.h>

#include "network/CNetworkEditorClipboardHandler.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

// Symbols '0', '1' and '2', the links 0-1 "uplink" and 1-2 "VLAN 10", on a map with a clipboard.
class LabelledMap : public testing::Test {
protected:
    LabelledMap()
    {
        map.SetClipboardHandler(&clipboard);
        for (const char* name : {"0", "1", "2"}) {
            CNetworkSymbol* symbol = AddSymbol(map, 100.0 * map.GetSize(), 10);
            symbol->SetName(name);
            symbols.push_back(symbol);
        }
        map.AddLink(std::make_unique<CNetworkLink>("0", "1", "uplink"));
        map.AddLink(std::make_unique<CNetworkLink>("1", "2", "VLAN 10"));
    }

    // "from-to=label" of every link, in list order.
    std::vector<CString> Labels() const
    {
        std::vector<CString> labels;
        for (const auto& link : map.GetLinks())
            labels.push_back(link->m_from + "-" + link->m_to + "=" + link->m_label);
        return labels;
    }

    CNetworkEditorClipboardHandler clipboard;
    CNetworkEntityContainer map;
    std::vector<CNetworkSymbol*> symbols;
};

using Names = std::vector<CString>;

}

TEST_F(LabelledMap, SetLinkLabelReplacesTheLinkMarksTheMapModifiedAndUndoGivesTheOldLabelBack)
{
    map.SetModified(false);
    const CNetworkLink* before = map.GetLinkAt(0);
    map.SetLinkLabel(before, "uplink");
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(map.GetLinkAt(0), before);

    map.Snapshot();
    map.SetLinkLabel(before, "1 Gbit/s");
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(Labels(), (Names{"0-1=1 Gbit/s", "1-2=VLAN 10"}));
    map.Snapshot();
    map.SetLinkLabel(map.GetLinkAt(1), "");
    EXPECT_EQ(Labels(), (Names{"0-1=1 Gbit/s", "1-2="}));

    map.Undo();
    EXPECT_EQ(Labels(), (Names{"0-1=1 Gbit/s", "1-2=VLAN 10"}));
    map.Undo();
    EXPECT_EQ(Labels(), (Names{"0-1=uplink", "1-2=VLAN 10"}));

    // A link that is not the map's own is left alone.
    CNetworkLink stranger("0", "1");
    map.SetLinkLabel(&stranger, "x");
    EXPECT_EQ(stranger.m_label, "");
    EXPECT_EQ(Labels(), (Names{"0-1=uplink", "1-2=VLAN 10"}));
}

TEST_F(LabelledMap, ACopiedPairCarriesItsLabelRenamedWithTheLinkAndTheOriginalKeepsItsOwn)
{
    symbols[0]->Select(true);
    symbols[1]->Select(true);
    map.CopySelected();
    ASSERT_EQ(clipboard.GetLinks().size(), 2u);
    EXPECT_EQ(clipboard.GetLinks()[0]->m_label, "uplink");
    EXPECT_EQ(clipboard.GetLinks()[1]->m_label, "VLAN 10");

    map.UnselectAll();
    map.Paste();
    ASSERT_EQ(map.GetSize(), 5);
    const CString first = map.GetAt(3)->GetName();
    const CString second = map.GetAt(4)->GetName();
    // The pasted pair is linked to each other with the label, the pasted '1' to the old '2'.
    EXPECT_EQ(Labels(), (Names{"0-1=uplink", "1-2=VLAN 10", first + "-" + second + "=uplink",
                                second + "-2=VLAN 10"}));
}

TEST_F(LabelledMap, DuplicateAndTheSingleObjectCopyBringNoLinkSoNoLabel)
{
    map.Duplicate(symbols[0]);
    symbols[0]->Select(false);
    map.Copy(symbols[1]);
    EXPECT_TRUE(clipboard.GetLinks().empty());
    map.UnselectAll();
    map.Paste();
    EXPECT_EQ(map.GetSize(), 5);
    EXPECT_EQ(Labels(), (Names{"0-1=uplink", "1-2=VLAN 10"}));
}

TEST_F(LabelledMap, DeletingASymbolDeletesItsLinksWithTheirLabelsAndUndoBringsBothBack)
{
    map.Snapshot();
    map.Remove(symbols[1]);
    EXPECT_TRUE(Labels().empty());
    map.Undo();
    EXPECT_EQ(Labels(), (Names{"0-1=uplink", "1-2=VLAN 10"}));

    // Undo put copies in place of the symbols.
    map.Snapshot();
    map.Remove(map.GetAt(0));
    EXPECT_EQ(Labels(), (Names{"1-2=VLAN 10"}));
}
