// SPDX-License-Identifier: GPL-3.0-or-later
// The label record of a link, "network_link_label:FROM,TO,TEXT;", on its own.

#include <gtest/gtest.h>

#include "network/CNetworkLink.h"

namespace {

// For a refused line, from, to and label hold the values the link started with, because they state
// what the link must contain after the call whether or not the record was accepted.
struct LabelCase {
    const char* line;
    bool accepted;
    const char* from;
    const char* to;
    const char* label;
};

// GoogleTest finds this by argument-dependent lookup. PrintToString quotes the line and escapes
// control characters, so a trailing "\r" shows up in a failure message.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class LabelRecordTest : public testing::TestWithParam<LabelCase> {};

}

TEST_P(LabelRecordTest, ReadsTheNamesAndTheUnescapedLabel)
{
    // None of these three values occurs in an accepted record, so a reader that fills in some
    // fields before refusing the line is caught by the comparisons below.
    CNetworkLink link("old", "names", "kept");
    ASSERT_EQ(link.LoadLabelFromRecord(GetParam().line), GetParam().accepted);
    EXPECT_EQ(link.m_from, GetParam().from);
    EXPECT_EQ(link.m_to, GetParam().to);
    EXPECT_EQ(link.m_label, GetParam().label);
}

// Spaces around the keyword and after the ";" are dropped, but a space after a comma belongs to
// the name: "0, 2" gives " 2". The escape "\newline" becomes CR LF, and a backslash that starts no
// known escape stays as it is, as in "back\slash".
INSTANTIATE_TEST_SUITE_P(
    Lines, LabelRecordTest,
    testing::Values(LabelCase{"network_link_label:0,2,1 Gbit/s;", true, "0", "2", "1 Gbit/s"},
                    LabelCase{" network_link_label : 0,2,VLAN 10; ", true, "0", "2", "VLAN 10"},
                    LabelCase{"network_link_label:0,2,eth0 - port 3\r", true, "0", "2", "eth0 - port 3"},
                    // Cut short: the label is kept whole.
                    LabelCase{"network_link_label:0,2,abc", true, "0", "2", "abc"},
                    LabelCase{"network_link_label:0,2,a\\colonb\\semicolonc\\commad\\newlinee;", true, "0", "2",
                              "a:b;c,d\r\ne"},
                    LabelCase{"network_link_label:0,2,;", true, "0", "2", ""},
                    LabelCase{"network_link_label:0, 2,x;", true, "0", " 2", "x"},
                    LabelCase{"network_link_label:0,2,back\\slash;", true, "0", "2", "back\\slash"},
                    // A raw "," in the text: only an escaped one can stand there.
                    LabelCase{"network_link_label:0,2,a,b;", false, "old", "names", "kept"},
                    LabelCase{"network_link_label:0,2;", false, "old", "names", "kept"},
                    LabelCase{"network_link_label:;", false, "old", "names", "kept"},
                    LabelCase{"network_link_label:0,2,a:b;", false, "old", "names", "kept"},
                    LabelCase{"network_link_labels:0,2,x;", false, "old", "names", "kept"},
                    LabelCase{"network_link:0,2;", false, "old", "names", "kept"},
                    LabelCase{"network_link_label 0,2,x;", false, "old", "names", "kept"}));

TEST(LinkLabelRecord, IsWrittenWithTheLinksNamesAndTheEscapedLabelAndReadsBack)
{
    struct Case {
        CNetworkLink link;
        const char* record;
    };
    // A CR LF pair is written as the single escape "\newline", while a lone CR goes into the
    // record raw and must still read back.
    const Case cases[] = {
        {CNetworkLink("0", "2", "1 Gbit/s"), "network_link_label:0,2,1 Gbit/s;"},
        {CNetworkLink("2", "0", "eth0: port 3; up, fast\r\nx"),
         "network_link_label:2,0,eth0\\colon port 3\\semicolon up\\comma fast\\newlinex;"},
        {CNetworkLink("7", "8", "lone\rcr"), "network_link_label:7,8,lone\rcr;"},
        // No label, no record.
        {CNetworkLink("0", "2"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.link.SaveLabelToRecord(), c.record);
        // The link record is the one without a label.
        EXPECT_EQ(c.link.SaveToRecord(), "network_link:" + c.link.m_from + "," + c.link.m_to + ";");
        // A link without a label wrote an empty string, so there is nothing to read back.
        if (*c.record == '\0')
            continue;
        // Starts without names or label, so all three compared values have to come from the
        // record.
        CNetworkLink read;
        ASSERT_TRUE(read.LoadLabelFromRecord(c.record));
        EXPECT_EQ(read.m_from, c.link.m_from);
        EXPECT_EQ(read.m_to, c.link.m_to);
        EXPECT_EQ(read.m_label, c.link.m_label);
    }
}

TEST(LinkLabelRecord, TheLinkReaderRefusesALabelRecordAndACloneCarriesTheLabel)
{
    CNetworkLink link("old", "names");
    // "network_link" is the beginning of "network_link_label", so a reader that compared only that
    // many characters would take this line. Refusing it must also leave the names alone.
    EXPECT_FALSE(link.LoadFromRecord("network_link_label:0,2,x;"));
    EXPECT_EQ(link.m_from, "old");

    CNetworkLink labelled("0", "2", "VLAN 10");
    std::unique_ptr<CNetworkLink> clone = labelled.Clone();
    EXPECT_EQ(clone->m_label, "VLAN 10");
    // The clone owns its own label, so a change to it must not reach the link it was made from.
    clone->m_label = "changed";
    EXPECT_EQ(labelled.m_label, "VLAN 10");
}
