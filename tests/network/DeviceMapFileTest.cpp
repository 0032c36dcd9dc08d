// SPDX-License-Identifier: GPL-3.0-or-later
// Symbol properties and the labels at link ends in the map file: written after the link labels,
// read in any order, attached once the whole file is read.

#include <gtest/gtest.h>

#include "network/MapFile.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

// These strings are initialised from top to bottom, so the three pieces have to stay above kMap,
// which joins them.
const CString kPaper = "paper:800,600;\r\n";
// The fields after the four bounds are title, name, group and picture. The names are "0" and "2",
// so that "1" and "9" can stand for missing symbols in the cases, and a name is not mistaken for a
// position in the drawing order.
const CString kSymbols = "network_symbol:40.000000,40.000000,72.000000,84.000000,a,0,0,143;\r\n"
                         "network_symbol:200.000000,40.000000,232.000000,84.000000,b,2,0,139;\r\n";
const CString kLinks = "network_link:0,2;\r\n";
// Four lines, all of them taken: a case that expects 4 takes nothing from the lines it adds.
const CString kMap = kPaper + kSymbols + kLinks;

// "name:key=value" of every property of every symbol, in drawing order, then
// "from-to:fromEnd|toEnd" of every link.
std::vector<CString> Contents(const CNetworkEntityContainer& map)
{
    // The first loop ends at the null that GetAt gives past the last entity. A symbol without
    // properties adds nothing, so it leaves no trace in the result.
    std::vector<CString> contents;
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        if (auto* symbol = dynamic_cast<CNetworkSymbol*>(entity))
            for (const auto& [key, value] : symbol->GetProperties().Entries())
                contents.push_back(symbol->GetName() + ":" + key + "=" + value);
    // A link always adds its entry, even without labels: the plain map gives "0-2:|". The ends are
    // named in the link's own direction, which shows whether a line written the other way round
    // was swapped.
    for (const auto& link : map.GetLinks())
        contents.push_back(link->m_from + "-" + link->m_to + ":" + link->m_fromEnd + "|" + link->m_toEnd);
    return contents;
}

// One file text with the three results expected of it: what the map then holds, how many lines
// were taken, and the text saved from it. The saved text differs from the file where lines were
// dropped, merged or reordered.
struct FileCase {
    const char* what;
    CString file;
    std::vector<CString> contents;
    // How many lines a reader takes.
    std::size_t taken;
    // What the program writes for the map read.
    CString saved;
};

// Has to stay in the namespace of FileCase, where googletest finds it by argument-dependent
// lookup; without it, a failing case would be listed by its raw bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.what; }

class DeviceFile : public testing::TestWithParam<FileCase> {};

}

TEST_P(DeviceFile, ReadsTheLinesAndWritesThemBackInFileOrder)
{
    const FileCase& c = GetParam();
    // Contents is handed over as the function that describes a map, so the helper can compare what
    // was read with the expected entries as well as with the saved text. It returns the number of
    // lines taken.
    EXPECT_EQ(ExpectReadAndSavedTwice(c.file, Contents, c.contents, c.saved), c.taken);
}

// Taken counts the lines that found their target, not those that survive in the result. Four
// property lines after the map give 4 + 4 = 8, though the second value of "os" replaces the first
// and only three are saved. Well-formed lines for a missing symbol or link count no more than
// malformed ones, so those cases stay at 4. Ends named "2,0" are stored for the link 0-2 with the
// texts exchanged. A file without a paper line is saved with "paper:0,0;" in front, which is why
// that case takes 6 lines but writes 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceFile,
    testing::Values(
        FileCase{"a map without properties or end labels saves byte for byte as before", kMap, {"0-2:|"}, 4, kMap},
        FileCase{"properties in their order, after the link labels, before the end labels",
                 kMap + "network_link_label:0,2,trunk;\r\n"
                        "network_symbol_property:0,address,192.0.2.1\\comma 2001\\colondb8\\colon\\colon1;\r\n"
                        "network_symbol_property:0,os,Debian 12;\r\n"
                        "network_symbol_property:2,mac,00\\colon11\\colon22\\colon33\\colon44\\colon55;\r\n"
                        "network_link_ends:0,2,Gi0/1,Gi0/24;\r\n",
                 {"0:address=192.0.2.1, 2001:db8::1", "0:os=Debian 12", "2:mac=00:11:22:33:44:55", "0-2:Gi0/1|Gi0/24"},
                 9,
                 kMap + "network_link_label:0,2,trunk;\r\n"
                        "network_symbol_property:0,address,192.0.2.1\\comma 2001\\colondb8\\colon\\colon1;\r\n"
                        "network_symbol_property:0,os,Debian 12;\r\n"
                        "network_symbol_property:2,mac,00\\colon11\\colon22\\colon33\\colon44\\colon55;\r\n"
                        "network_link_ends:0,2,Gi0/1,Gi0/24;\r\n"},
        FileCase{"an unescaped colon makes a line no record",
                 kMap + "network_symbol_property:0,mac,00:11;\r\n",
                 {"0-2:|"},
                 4,
                 kMap},
        FileCase{"lines before their symbols and links, written in drawing and link order",
                 "network_link_ends:0,2,eth0,;\r\n"
                 "network_symbol_property:2,vendor,Acme;\r\n"
                 "network_symbol_property:0,model,X1;\r\n" +
                     kMap,
                 {"0:model=X1", "2:vendor=Acme", "0-2:eth0|"},
                 7,
                 kMap + "network_symbol_property:0,model,X1;\r\n"
                        "network_symbol_property:2,vendor,Acme;\r\n"
                        "network_link_ends:0,2,eth0,;\r\n"},
        FileCase{"a property of a missing symbol and ends of a missing link are dropped and not taken",
                 kMap + "network_symbol_property:9,os,gone;\r\n"
                        "network_link_ends:0,9,a,b;\r\n"
                        "network_link_ends:2,2,a,b;\r\n",
                 {"0-2:|"},
                 4,
                 kMap},
        FileCase{"escaped key and value: colon, semicolon, comma, CR LF",
                 kMap + "network_symbol_property:0,rack\\colon row\\semicolon,a\\comma b\\newlinec;\r\n"
                        "network_link_ends:0,2,x\\colony\\semicolon,p\\commaq\\newline;\r\n",
                 {"0:rack: row;=a, b\r\nc", "0-2:x:y;|p,q\r\n"},
                 6,
                 kMap + "network_symbol_property:0,rack\\colon row\\semicolon,a\\comma b\\newlinec;\r\n"
                        "network_link_ends:0,2,x\\colony\\semicolon,p\\commaq\\newline;\r\n"},
        FileCase{"a later line of a key replaces its value and keeps its place",
                 kMap + "network_symbol_property:0,os,one;\r\n"
                        "network_symbol_property:0,notes,n;\r\n"
                        "network_symbol_property:2,os,other;\r\n"
                        "network_symbol_property:0,os,two;\r\n",
                 {"0:os=two", "0:notes=n", "2:os=other", "0-2:|"},
                 8,
                 kMap + "network_symbol_property:0,os,two;\r\n"
                        "network_symbol_property:0,notes,n;\r\n"
                        "network_symbol_property:2,os,other;\r\n"},
        FileCase{"a later ends line replaces the earlier, and one naming the ends the other way is swapped",
                 kMap + "network_link_ends:0,2,first,line;\r\n"
                        "network_link_ends:2,0,at 2,at 0;\r\n",
                 {"0-2:at 0|at 2"},
                 6,
                 kMap + "network_link_ends:0,2,at 0,at 2;\r\n"},
        FileCase{"an ends line with both ends empty removes the labels",
                 kMap + "network_link_ends:0,2,a,b;\r\nnetwork_link_ends:0,2,,;\r\n",
                 {"0-2:|"},
                 6,
                 kMap},
        FileCase{"the property goes to the last symbol of its name",
                 kPaper + kSymbols + "network_symbol:300.000000,40.000000,332.000000,84.000000,c,0,0,145;\r\n" +
                     "network_symbol_property:0,os,last;\r\n",
                 {"0:os=last"},
                 5,
                 kPaper + kSymbols + "network_symbol:300.000000,40.000000,332.000000,84.000000,c,0,0,145;\r\n" +
                     "network_symbol_property:0,os,last;\r\n"},
        FileCase{"in drawing order, a property of a missing symbol between two others is dropped",
                 kMap + "network_symbol_property:0,os,a;\r\n"
                        "network_symbol_property:1,os,none;\r\n"
                        "network_symbol_property:2,os,b;\r\n",
                 {"0:os=a", "2:os=b", "0-2:|"},
                 6,
                 kMap + "network_symbol_property:0,os,a;\r\nnetwork_symbol_property:2,os,b;\r\n"},
        FileCase{"names that are no counter numbers find their symbols too",
                 "network_symbol:40.000000,40.000000,72.000000,84.000000,a,07,0,143;\r\n"
                 "network_symbol:200.000000,40.000000,232.000000,84.000000,b,7,0,139;\r\n"
                 "network_symbol:360.000000,40.000000,392.000000,84.000000,c,core\\comma 1,0,140;\r\n"
                 "network_symbol_property:7,os,seven;\r\n"
                 "network_symbol_property:07,os,oh seven;\r\n"
                 "network_symbol_property:core\\comma 1,os,core;\r\n",
                 {"07:os=oh seven", "7:os=seven", "core, 1:os=core"},
                 6,
                 "paper:0,0;\r\n"
                 "network_symbol:40.000000,40.000000,72.000000,84.000000,a,07,0,143;\r\n"
                 "network_symbol:200.000000,40.000000,232.000000,84.000000,b,7,0,139;\r\n"
                 "network_symbol:360.000000,40.000000,392.000000,84.000000,c,core\\comma 1,0,140;\r\n"
                 "network_symbol_property:07,os,oh seven;\r\n"
                 "network_symbol_property:7,os,seven;\r\n"
                 "network_symbol_property:core\\comma 1,os,core;\r\n"},
        FileCase{"malformed lines are skipped like unknown lines",
                 kMap + "network_symbol_property:0,os;\r\n"
                        "network_symbol_property:0,a,b,c;\r\n"
                        "network_symbol_property:0:x,y;\r\n"
                        "network_symbol_properties:0,os,x;\r\n"
                        "network_link_ends:0,2,a;\r\n"
                        "network_link_ends:0,2,a,b,c;\r\n",
                 {"0-2:|"},
                 4,
                 kMap},
        FileCase{"white space around the tag and the data, and no final semicolon",
                 kMap + " network_symbol_property : 0,os,x; \r\nnetwork_link_ends:0,2,a,b",
                 {"0:os=x", "0-2:a|b"},
                 6,
                 kMap + "network_symbol_property:0,os,x;\r\nnetwork_link_ends:0,2,a,b;\r\n"}));

// An ordinary TEST may share the name of the parameterized suite, since googletest lists the
// instantiated one as Cases/DeviceFile. This one and those below use no FileCase.
TEST(DeviceFile, OlderReadersSkipTheNewLinesAndSaveTheRestAsItWas)
{
    // What a reader that knows neither kind of line keeps of a file: everything before them.
    const CString file = kMap + "network_symbol_property:0,os,x;\r\nnetwork_link_ends:0,2,a,b;\r\n";
    CNetworkEntityContainer map;
    ReadMapFile(map, file);
    CString older = FormatMapFile(map);
    // Stops the test if the saved text is not as expected: the cut below relies on the property
    // tag being there, as a search without a result gives no position to erase from.
    ASSERT_EQ(older, file);
    // Cuts from the first property line to the end. The ends line goes too, because end labels are
    // written after the properties; were that order changed, an ends line would be left in the
    // older text.
    older.erase(older.find("network_symbol_property:"));
    CNetworkEntityContainer reread;
    ReadMapFile(reread, older);
    EXPECT_EQ(FormatMapFile(reread), kMap);
}

TEST(DeviceFile, ManyLinesOfOneKeyOfOneSymbolLeaveTheLastValueInTheFirstPlace)
{
    // Past the few keys looked for along the list, the reader keeps a table.
    CString file = kMap;
    // Twenty keys, each written twice, 20 lines apart: k0 gets 0 and then 20, k19 gets 19 and then
    // 39. The second round must find all the keys of the first, however many there are, and must
    // neither append nor move an entry.
    for (int i = 0; i < 40; ++i)
        file += "network_symbol_property:0,k" + std::to_string(i % 20) + "," + std::to_string(i) + ";\r\n";
    CNetworkEntityContainer map;
    ReadMapFile(map, file);
    const auto& entries = map.FindSymbol("0")->GetProperties().Entries();
    // Forty lines leave 20 entries. The test stops here on another count, since the indexes below
    // would otherwise reach past the end.
    ASSERT_EQ(entries.size(), 20u);
    // First and last entry together show both rules: the value is that of the second round, the
    // place that of the first.
    EXPECT_EQ(entries[0], (SymbolProperties::Entry{"k0", "20"}));
    EXPECT_EQ(entries[19], (SymbolProperties::Entry{"k19", "39"}));
}

// Edits through the map and its symbols have to reach the file just as lines read from one do, and
// leave nothing behind when undone by hand.
TEST(DeviceFile, EditingPropertiesAndEndsAddsTheirLinesAndRemovingThemGivesTheFileBack)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, kMap);
    map.FindSymbol("2")->SetProperty("address", "198.51.100.7");
    // The third text is the label at the link's "to" end. One end with a text is enough for an
    // ends line, which then keeps an empty field for the other: "0,2,,port 3". The empty first
    // text writes no link label line.
    map.SetLinkLabels(map.GetLinkAt(0), {"", "", "port 3"});
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(WriteMapFile(map), kMap + "network_symbol_property:2,address,198.51.100.7;\r\n"
                                        "network_link_ends:0,2,,port 3;\r\n");
    // Removing the only property removes its line as well; an empty value left in the list would
    // still show up in the comparison below.
    map.FindSymbol("2")->RemoveProperty("address");
    // An empty set of labels clears both ends, so the link writes no ends line and the text is
    // again kMap, byte for byte.
    map.SetLinkLabels(map.GetLinkAt(0), {});
    EXPECT_EQ(WriteMapFile(map), kMap);
}
