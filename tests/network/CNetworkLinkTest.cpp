// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "network/CNetworkLink.h"

// One line given to LoadFromRecord, whether it should be accepted, and the names the link should
// hold afterwards. For a refused line those are the names it held before.
struct LinkCase {
    const char* line;
    bool accepted;
    const char* from;
    const char* to;
};

// Names the case by its line in test listings.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class LinkRecordTest : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkRecordTest, ReadsTheTwoNamesOfALinkRecord)
{
    // Starting from names that no line contains shows that a refused line leaves both untouched,
    // rather than half overwritten or emptied.
    CNetworkLink link("old", "names");
    ASSERT_EQ(link.LoadFromRecord(GetParam().line), GetParam().accepted);
    EXPECT_EQ(link.m_from, GetParam().from);
    EXPECT_EQ(link.m_to, GetParam().to);
}

// A line needs the exact lower-case key, one colon and exactly two fields split by a comma. Blanks
// around the key are ignored, but one inside a name is kept, as in " 2". Names may be empty: ",;"
// gives two empty ones, while ";" has no comma and is refused. The closing semicolon may be
// missing.
INSTANTIATE_TEST_SUITE_P(Lines, LinkRecordTest,
                         testing::Values(LinkCase{"network_link:0,2;", true, "0", "2"},
                                         LinkCase{" network_link : 0,2; ", true, "0", "2"},
                                         LinkCase{"network_link:0,2\r", true, "0", "2"},
                                         // A record cut short keeps its last name whole.
                                         LinkCase{"network_link:0,2", true, "0", "2"},
                                         LinkCase{"network_link:0,27", true, "0", "27"},
                                         LinkCase{"network_link:0, 2;", true, "0", " 2"},
                                         LinkCase{"network_link:,;", true, "", ""},
                                         LinkCase{"network_link:0,1,2;", false, "old", "names"},
                                         LinkCase{"network_link:0;", false, "old", "names"},
                                         LinkCase{"network_link:;", false, "old", "names"},
                                         LinkCase{"network_link:0:1,2;", false, "old", "names"},
                                         LinkCase{"Network_link:0,2;", false, "old", "names"},
                                         LinkCase{"network_symbol:1,2,3,4,t,n,0,143;", false, "old", "names"}));

TEST(CNetworkLink, SavedRecordReadsBackAndCloneIsASeparateEqualLink)
{
    CNetworkLink link("0", "2");
    EXPECT_EQ(link.SaveToRecord(), "network_link:0,2;");

    std::unique_ptr<CNetworkLink> clone = link.Clone();
    ASSERT_NE(clone, nullptr);
    // Equal names alone would not show that the clone is an object of its own.
    EXPECT_NE(clone.get(), &link);
    EXPECT_EQ(clone->m_from, "0");
    EXPECT_EQ(clone->m_to, "2");

    CNetworkLink read;
    EXPECT_TRUE(read.LoadFromRecord(link.SaveToRecord()));
    EXPECT_EQ(read.m_from, "0");
    EXPECT_EQ(read.m_to, "2");
}

TEST(CNetworkLink, NamesKeepTheirBytesExactly)
{
    // The length is passed explicitly because the zero byte would otherwise end the string after
    // "a".
    const CString odd("a\0\xff\xfe", 4);
    // These two bytes are not valid UTF-8, so a save or load that converted the text could not
    // return them unchanged.
    CNetworkLink link(odd, "\xc3\x28");
    CNetworkLink read;
    ASSERT_TRUE(read.LoadFromRecord(link.SaveToRecord()));
    EXPECT_EQ(read.m_from, odd);
    EXPECT_EQ(read.m_to, "\xc3\x28");
}
