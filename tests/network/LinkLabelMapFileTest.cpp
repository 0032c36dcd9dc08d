// SPDX-License-Identifier: GPL-3.0-or-later
// Link labels in the map file: written after the links, read in any order, attached to the first
// link of their two names once the whole file is read.

#include <gtest/gtest.h>

#include "network/MapFile.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

// Reads map file texts, then compares the link labels found and the text written back. The
// constants are joined into complete files, and Labels turns a map's links into strings to
// compare. The parameterised test runs a table of inputs, while two plain tests cover a file
// stripped of its label line and the editing of a label. Saved texts must match exactly, so the
// constants have to stay as the writer formats them, CRLF included.
const CString kPaper = "paper:800,600;\r\n";
// Links refer to these symbols by the field after the letter: 0, 2 and 5. Those are not the
// symbols' positions in the list, so a lookup by position would fail here.
const CString kSymbols = "network_symbol:40.000000,40.000000,72.000000,84.000000,a,0,0,143;\r\n"
                         "network_symbol:200.000000,40.000000,232.000000,84.000000,b,2,0,139;\r\n"
                         "network_symbol:360.000000,40.000000,392.000000,84.000000,c,5,0,140;\r\n";
const CString kLinks = "network_link:0,2;\r\n"
                       "network_link:2,5;\r\n";

// "from-to=label" of every link, in list order.
std::vector<CString> Labels(const CNetworkEntityContainer& map)
{
    std::vector<CString> labels;
    // An unlabelled link still gives an entry, such as "0-2=", so a lost link shows up as well as
    // a lost label.
    for (const auto& link : map.GetLinks())
        labels.push_back(link->m_from + "-" + link->m_to + "=" + link->m_label);
    return labels;
}

// The saved text is given apart from the input because they may differ: a label read for 5,2 is
// written for 2,5.
struct FileCase {
    const char* what;
    CString file;
    std::vector<CString> labels;
    // What the program writes for the map read.
    CString saved;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileCase. Without it, a failing case would be printed as raw bytes instead of its description.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.what; }

class LinkLabelFile : public testing::TestWithParam<FileCase> {};

}

TEST_P(LinkLabelFile, AttachesTheLabelsAndWritesThemAfterTheLinks)
{
    const FileCase& c = GetParam();
    // Labels is passed uncalled, since the map it is to describe does not exist here yet.
    ExpectReadAndSavedTwice(c.file, Labels, c.labels, c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkLabelFile,
    testing::Values(
        FileCase{"unlabelled links", kPaper + kSymbols + kLinks, {"0-2=", "2-5="}, kPaper + kSymbols + kLinks},
        FileCase{"a labelled link",
                 kPaper + kSymbols + kLinks + "network_link_label:2,5,1 Gbit/s;\r\n",
                 {"0-2=", "2-5=1 Gbit/s"},
                 kPaper + kSymbols + kLinks + "network_link_label:2,5,1 Gbit/s;\r\n"},
        FileCase{"labels are written in link order, whatever order they were read in",
                 kPaper + kSymbols + kLinks + "network_link_label:2,5,second;\r\nnetwork_link_label:0,2,first;\r\n",
                 {"0-2=first", "2-5=second"},
                 kPaper + kSymbols + kLinks +
                     "network_link_label:0,2,first;\r\nnetwork_link_label:2,5,second;\r\n"},
        FileCase{"reversed ends find the link and are written as the link's",
                 kPaper + kSymbols + kLinks + "network_link_label:5,2,VLAN 10;\r\n",
                 {"0-2=", "2-5=VLAN 10"},
                 kPaper + kSymbols + kLinks + "network_link_label:2,5,VLAN 10;\r\n"},
        FileCase{"a label before its link and before the symbols",
                 "network_link_label:0,2,eth0 - port 3;\r\n" + kPaper + kSymbols + kLinks,
                 {"0-2=eth0 - port 3", "2-5="},
                 kPaper + kSymbols + kLinks + "network_link_label:0,2,eth0 - port 3;\r\n"},
        FileCase{"a label of a link that is not there is dropped",
                 kPaper + kSymbols + kLinks + "network_link_label:0,5,nowhere;\r\n",
                 {"0-2=", "2-5="},
                 kPaper + kSymbols + kLinks},
        FileCase{"a second label of the same link replaces the first, in either direction",
                 kPaper + kSymbols + kLinks + "network_link_label:0,2,first;\r\nnetwork_link_label:2,0,second;\r\n",
                 {"0-2=second", "2-5="},
                 kPaper + kSymbols + kLinks + "network_link_label:0,2,second;\r\n"},
        FileCase{"an empty second label removes the first",
                 kPaper + kSymbols + kLinks + "network_link_label:0,2,first;\r\nnetwork_link_label:0,2,;\r\n",
                 {"0-2=", "2-5="},
                 kPaper + kSymbols + kLinks},
        FileCase{"escaped text",
                 kPaper + kSymbols + kLinks +
                     "network_link_label:0,2,db\\colon primary\\semicolon backup\\comma cold\\newlinex;\r\n",
                 {"0-2=db: primary; backup, cold\r\nx", "2-5="},
                 kPaper + kSymbols + kLinks +
                     "network_link_label:0,2,db\\colon primary\\semicolon backup\\comma cold\\newlinex;\r\n"},
        FileCase{"the first of two links joining the same names takes the label",
                 kPaper + kSymbols + "network_link:0,2;\r\nnetwork_link:2,0;\r\nnetwork_link_label:2,0,x;\r\n",
                 {"0-2=x", "2-0="},
                 kPaper + kSymbols + "network_link:0,2;\r\nnetwork_link:2,0;\r\nnetwork_link_label:0,2,x;\r\n"},
        FileCase{"a label of a link whose symbols are missing still goes with the link",
                 "network_link:7,8;\r\nnetwork_link_label:8,7,dangling;\r\n",
                 {"7-8=dangling"},
                 "paper:0,0;\r\nnetwork_link:7,8;\r\nnetwork_link_label:7,8,dangling;\r\n"},
        FileCase{"malformed label lines are skipped like unknown lines",
                 kPaper + kSymbols + kLinks +
                     "network_link_label:0,2,good;\r\n"
                     "network_link_label:0,2,a,b;\r\n"
                     "network_link_label:0,2;\r\n"
                     "network_link_label:0:2,x;\r\n"
                     "network_link_labels:0,2,x;\r\n",
                 {"0-2=good", "2-5="},
                 kPaper + kSymbols + kLinks + "network_link_label:0,2,good;\r\n"},
        FileCase{"LF line ends and no final line end",
                 "paper:800,600;\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,a,0,0,143;\n"
                 "network_symbol:200.000000,40.000000,232.000000,84.000000,b,2,0,139;\n"
                 "network_symbol:360.000000,40.000000,392.000000,84.000000,c,5,0,140;\n"
                 "network_link:0,2;\nnetwork_link:2,5;\nnetwork_link_label:0,2,lf",
                 {"0-2=lf", "2-5="},
                 kPaper + kSymbols + kLinks + "network_link_label:0,2,lf;\r\n"}));

// The parameterised cases register as Cases/LinkLabelFile, so this plain test can share the name
// without mixing two fixtures in one suite.
TEST(LinkLabelFile, AFileFromAReaderThatDroppedTheLabelLinesReadsAsUnlabelledLinks)
{
    // Written by the program with labels, then saved by an older reader, which skips lines it
    // does not know: the links stay, unlabelled, and the file saves exactly as it came.
    CNetworkEntityContainer labelled;
    ReadMapFile(labelled, kPaper + kSymbols + kLinks + "network_link_label:0,2,1 Gbit/s;\r\n");
    CString older = FormatMapFile(labelled);
    // Erasing from the label to the end of the text takes nothing else along only because label
    // lines come last. The comparison that follows confirms it.
    older.erase(older.find("network_link_label:"));
    EXPECT_EQ(older, kPaper + kSymbols + kLinks);

    CNetworkEntityContainer map;
    ReadMapFile(map, older);
    EXPECT_EQ(Labels(map), (std::vector<CString>{"0-2=", "2-5="}));
    EXPECT_EQ(FormatMapFile(map), older);
}

TEST(LinkLabelFile, SettingALabelAddsOneLineAtTheEndAndRemovingItGivesTheFileBack)
{
    const CString unlabelled = kPaper + kSymbols + kLinks;
    CNetworkEntityContainer map;
    ReadMapFile(map, unlabelled);
    map.SetLinkLabel(map.GetLinkAt(1), "uplink");
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(WriteMapFile(map), unlabelled + "network_link_label:2,5,uplink;\r\n");
    // The link is fetched again by index because setting a different label replaces the link, so a
    // pointer from before the first call must not be reused. The empty label then leaves no line
    // behind.
    map.SetLinkLabel(map.GetLinkAt(1), "");
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(WriteMapFile(map), unlabelled);
}
