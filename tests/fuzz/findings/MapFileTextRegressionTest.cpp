// SPDX-License-Identifier: GPL-3.0-or-later
// Open findings, kept out of the suite until they are mended: texts that the map file cannot carry
// through a save and a load. Each test fails today. To run them, copy this file into tests/network/.

#include <gtest/gtest.h>

#include "network/MapFile.h"
#include "tests/network/NetworkTestMaps.h"

// A lone LF is not escaped, so it ends the symbol's line in the file: the symbol is lost on load.
TEST(MapFileTextRegression, TitleWithALoneLineFeedSurvivesSavingAndLoading)
{
    CNetworkEntityContainer map;
    AddSymbol(map, 0, 0)->SetTitle("first\nsecond");
    const CString file = FormatMapFile(map);

    CNetworkEntityContainer read;
    ReadMapFile(read, file);
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(read.GetAt(0)->GetTitle(), "first\nsecond");
    EXPECT_EQ(FormatMapFile(read), file);
}

// Symbol names are escaped in symbol records but written as they are in link records, so a link
// to a symbol whose name holds ":" or "," (possible in a map read from a file) is lost on load.
TEST(MapFileTextRegression, LinkToASymbolWhoseNameHoldsSeparatorsSurvivesSavingAndLoading)
{
    CNetworkEntityContainer map;
    ReadMapFile(map,
                "network_symbol:0,0,32,44,t,rack\\colon1,0,143;\r\n"
                "network_symbol:50,0,82,44,t,a\\commab,0,143;\r\n");
    map.SelectAll();
    ASSERT_TRUE(map.CreateLink(map.GetFirstSelectedSymbol(), map.GetSecondSelectedSymbol()));
    const CString file = FormatMapFile(map);

    CNetworkEntityContainer read;
    ReadMapFile(read, file);
    EXPECT_EQ(read.GetLinkCount(), 1);
    EXPECT_EQ(FormatMapFile(read), file);
}
