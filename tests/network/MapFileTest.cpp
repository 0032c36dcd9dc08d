// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "network/MapFile.h"
#include "network/UniqueName.h"
#include "tests/network/NetworkTestMaps.h"

using namespace std::string_literals;

namespace {

// Serves both as input and as expected output, so it has to be exactly what the writer produces:
// six decimals for the edges, CR LF after each of the four records, and a link that refers to its
// symbols by the names 0 and 2.
const CString kMap =
    "paper:800,600;\r\n"
    "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n"
    "network_symbol:200.000000,40.000000,232.000000,84.000000,title,2,0,139;\r\n"
    "network_link:0,2;\r\n";

// Returns what the map writes after the reading, so that a test can compare a whole file at once.
// The count of lines taken is dropped here.
CString Read(CNetworkEntityContainer& map, std::string_view bytes)
{
    ReadMapFile(map, bytes);
    return FormatMapFile(map);
}

}

// The names are set by hand because a new symbol otherwise gets one from the running counter, and
// the expected bytes would then depend on which tests ran before.
TEST(MapFile, WritesPaperThenSymbolsInDrawingOrderThenLinksEachEndedByCrLf)
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(800, 600));
    CNetworkSymbol* server = AddSymbol(map, 40, 40);
    server->SetTitle("web server");
    server->SetName("0");
    CNetworkSymbol* client = AddSymbol(map, 200, 40);
    client->SetSymbol(SYMBOL_CLIENT);
    client->SetName("2");
    map.AddLink(std::make_unique<CNetworkLink>("0", "2"));
    // Without this the last check would prove nothing: it has to be the writing that clears the
    // flag.
    ASSERT_TRUE(map.IsModified());

    EXPECT_EQ(WriteMapFile(map), kMap);
    EXPECT_FALSE(map.IsModified());
}

TEST(MapFile, MapWrittenByTheProgramReadsBackToTheSameBytes)
{
    CNetworkEntityContainer map;
    EXPECT_EQ(Read(map, kMap), kMap);
    EXPECT_FALSE(map.IsModified());
    ASSERT_EQ(map.GetSize(), 2);
    EXPECT_EQ(map.GetAt(0)->GetTitle(), "web server");
    EXPECT_EQ(map.GetPaperSize(), CSize(800, 600));

    CNetworkEntityContainer again;
    EXPECT_EQ(Read(again, FormatMapFile(map)), kMap);
}

TEST(MapFile, TitlesKeepEveryByteThroughReadingAndWriting)
{
    // The s suffix keeps the NUL and what follows it; a plain literal would end there. The bytes
    // are not valid UTF-8, and the lone CR stands inside a field, not after a ";", so it must not
    // split the record.
    const CString title = "caf\xe9 \xff\xfe\x80 \0nul \xc3\x28 a\rb"s;
    CNetworkEntityContainer map;
    AddSymbol(map, 0, 0)->SetTitle(title);
    // The length covers the three letters and the byte 0xff. This name is checked only through the
    // comparison of the whole files.
    AddSymbol(map, 50, 0)->SetName(CString("odd\xff", 4));
    CString file = FormatMapFile(map);

    CNetworkEntityContainer read;
    EXPECT_EQ(Read(read, file), file);
    EXPECT_EQ(read.GetAt(0)->GetTitle(), title);
}

TEST(MapFile, LinesMayComeInAnyOrderAndUnknownLinesAreSkipped)
{
    // The link stands before its symbols, and the later of the two paper lines wins: 1,1 gives way
    // to 800,600. The second symbol has spaces and whole numbers, which the writer turns back into
    // its own form. "network_link:0:2;" is not a link, since a colon stands where the comma
    // belongs.
    const CString shuffled =
        "network_link:0,2;\n"
        "\n"
        "basic:1,2,3,4,t,n,0;\n"
        "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\n"
        "garbage without any colon\n"
        "paper:1,1;\n"
        "  network_symbol : 200,40,232,84,title,2,0,139 ;  \r\n"
        "network_link:0:2;\n"
        "paper:800,600;";
    CNetworkEntityContainer map;
    EXPECT_EQ(Read(map, shuffled), kMap);
}

TEST(MapFile, ReadingReplacesTheWholeMap)
{
    CNetworkEntityContainer map;
    AddSymbol(map, 0, 0);
    map.AddLink(std::make_unique<CNetworkLink>("x", "y"));
    // Leaves an undo step behind that the reading has to throw away.
    map.Snapshot();

    ReadMapFile(map, "");
    EXPECT_EQ(map.GetSize(), 0);
    EXPECT_EQ(map.GetLinkCount(), 0);
    EXPECT_EQ(map.GetUndoCount(), 0);
    EXPECT_FALSE(map.IsModified());
    // Had the step survived, this would bring back the link from x to y.
    map.Undo();
    EXPECT_EQ(map.GetLinkCount(), 0);
    EXPECT_EQ(FormatMapFile(map), "paper:0,0;\r\n");
}

// The highest number, 12, appears only as the end of a link, so link ends must move the counter
// too. The bound is "at least 13" because the counter is shared by the whole process and may
// already be further on.
TEST(MapFile, NewSymbolsNeverTakeANameRead)
{
    CNetworkEntityContainer map;
    ReadMapFile(map,
                "network_symbol:0,0,32,44,t,7,0,143;\r\n"
                "network_symbol:0,0,32,44,t,3,0,143;\r\n"
                "network_symbol:0,0,32,44,t,server-9000,0,143;\r\n"
                "network_link:7,12;\r\n");
    EXPECT_GE(std::stoll(CNetworkSymbol(SYMBOL_HUB).GetName()), 13);
}

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << testing::PrintToString(c.bytes); }

class MapFileLines : public testing::TestWithParam<LinesCase> {};

// The lines come back as views, so they are copied into strings to compare them with the expected
// ones.
TEST_P(MapFileLines, SplitAsTheLineReaderDoes)
{
    std::vector<std::string> lines;
    for (std::string_view line : SplitMapFileLines(GetParam().bytes))
        lines.emplace_back(line);
    EXPECT_EQ(lines, GetParam().lines);
}

// In a file without any LF each CR ends a line, so "a\r\rb" has an empty line in the middle. Where
// there are LFs, one CR before an LF belongs to the line end, and a lone CR splits only directly
// after a ";": "a;\rb;\r\nc;\n" gives three lines, "a\rb\r\nc\n" only two. A CR followed by CR LF
// stays in its line. An end of line at the very end starts no further line.
INSTANTIATE_TEST_SUITE_P(
    Files, MapFileLines,
    testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"LfOnly", "a\nb\n", {"a", "b"}}, LinesCase{"NoFinalEnd", "a\r\nb", {"a", "b"}},
                    LinesCase{"CrOnly", "a\rb\r", {"a", "b"}}, LinesCase{"CrOnlyNoFinalEnd", "a\r\rb", {"a", "", "b"}},
                    LinesCase{"LoneCrInsideALine", "a\rb\r\nc\n", {"a\rb", "c"}},
                    LinesCase{"LoneCrAfterARecord", "a;\rb;\r\nc;\n", {"a;", "b;", "c;"}},
                    LinesCase{"LoneCrsAfterRecords", "a;\rb;\rc;\nd", {"a;", "b;", "c;", "d"}},
                    LinesCase{"CrAfterTheLastRecordOfALine", "a;\r\r\nb;\n", {"a;\r", "b;"}},
                    LinesCase{"CrAfterASemicolonInACrOnlyFile", "a;\rb;\r", {"a;", "b;"}},
                    LinesCase{"CrBeforeCrLf", "a\r\r\n", {"a\r"}}, LinesCase{"EmptyLines", "\n\r\n\n", {"", "", ""}},
                    LinesCase{"Nul", "a\0b\n\0"s, {"a\0b"s, "\0"s}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(MapFile, CrOnlyAndLfOnlyFilesLoadLikeCrLfFiles)
{
    CString crOnly = kMap;
    CString lfOnly = kMap;
    std::erase(crOnly, '\n');
    std::erase(lfOnly, '\r');
    // The third file is the map without its last CR LF.
    for (const CString& file : {crOnly, lfOnly, kMap.substr(0, kMap.size() - 2)}) {
        CNetworkEntityContainer map;
        EXPECT_EQ(Read(map, file), kMap);
    }
}

TEST(MapFile, RandomBytesLoadWithoutHarm)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(4);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        // Record pieces among the noise, so that some lines get far into the readers.
        CString file;
        const char* pieces[] = {"network_symbol:", "network_link:", "paper:", ",", ";", ":", "\r\n", "\n", "\r", "\\comma"};
        // A byte below 64, one draw in four, adds one of the ten pieces; the others add a single
        // random byte.
        for (int i = 0; i < 20000; ++i)
            file += byte(random) < 64 ? CString(pieces[byte(random) % 10]) : CString(1, static_cast<char>(byte(random)));
        CNetworkEntityContainer map;
        CString written = Read(map, file);
        CNetworkEntityContainer again;
        // The first writing may differ from the noise, but from then on reading and writing must
        // change nothing.
        EXPECT_EQ(Read(again, written), written);
    }
}

TEST(MapFile, ReadingCountsTheLinesThatAReaderTook)
{
    // A record counts even when a later one replaces it, as with the two paper lines. The literal
    // "\x7f" is closed before "ELF" because E is a hexadecimal digit and would be drawn into the
    // escape.
    const struct {
        CString file;
        std::size_t taken;
    } cases[] = {
        {"", 0},
        {kMap, 4},
        {"\r\n\r\n", 0},
        {"basic:1,2,3,4,t,n,0;\r\nhello\r\n", 0},
        {"\x7f" "ELF\x02\x01\x01\x90\x90\n\x90", 0},
        {"garbage\npaper:0,0;\n", 1},
        {"paper:1,2;\npaper:3,4;", 2},
        {"network_link:a,b;\rnetwork_symbol:0,0,32,44,t,n,0,143;\r", 2},
        // One lone CR among CR LFs joins no records.
        {"paper:1,2;\r\nnetwork_link:a,b;\rnetwork_symbol:0,0,32,44,t,n,0,143;\r\n", 3},
    };
    for (const auto& c : cases) {
        CNetworkEntityContainer map;
        EXPECT_EQ(ReadMapFile(map, c.file), c.taken) << c.file;
    }
}

// Of the five long lines three are taken. The line of commas still has enough fields for a symbol,
// with an empty title, while the colons and the NULs make no record.
TEST(MapFile, TenMegabyteLinesLoad)
{
    const std::size_t size = 10 * 1024 * 1024;
    const CString longTitle(size, 'x');
    CString file = "network_symbol:0,0,32,44," + longTitle + ",n,0,143;\n";
    file += "network_symbol:" + CString(size, ',') + "\n";
    file += "network_link:" + CString(size, ':') + "\n";
    file += CString(size, '\0') + "\n";
    file += "network_link:a," + CString(size, 'b') + "\n";

    CNetworkEntityContainer map;
    ReadMapFile(map, file);
    ASSERT_EQ(map.GetSize(), 2);
    EXPECT_EQ(map.GetAt(0)->GetTitle(), longTitle);
    EXPECT_EQ(map.GetAt(1)->GetTitle(), "");
    ASSERT_EQ(map.GetLinkCount(), 1);
    EXPECT_EQ(map.GetLinkAt(0)->m_to, CString(size, 'b'));
}

// A number that is not finite makes its record damaged: skipped and not counted, as a record
// with too few fields is, in every field that holds a number of every record that has one.
struct NonFiniteCase {
    const char* name;
    const char* line;
};

void PrintTo(const NonFiniteCase& c, std::ostream* out) { *out << c.line; }

class NonFiniteNumbers : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(NonFiniteNumbers, MakeTheRecordUnknown)
{
    // The damaged record stands between two good ones. A damaged paper line follows the good paper
    // line, so if it were taken it would replace 800,600.
    const CString file = CString("paper:800,600;\r\n") + GetParam().line + "\r\n" +
                         "network_symbol:1.000000,2.000000,33.000000,46.000000,kept,7,0,143;\r\n";
    CNetworkEntityContainer map;
    EXPECT_EQ(ReadMapFile(map, file), 2u);
    EXPECT_EQ(FormatMapFile(map), "paper:800,600;\r\n"
                                  "network_symbol:1.000000,2.000000,33.000000,46.000000,kept,7,0,143;\r\n");
}

// 1e999 is a well-formed number but lies beyond the range of a double, so it converts to infinity.
// The group and picture fields are written as whole numbers, yet they are held to the same rule.
INSTANTIATE_TEST_SUITE_P(
    Records, NonFiniteNumbers,
    testing::Values(NonFiniteCase{"NanLeft", "network_symbol:nan,2,33,46,t,n,0,143;"},
                    NonFiniteCase{"InfTop", "network_symbol:1,inf,33,46,t,n,0,143;"},
                    NonFiniteCase{"MinusInfinityRight", "network_symbol:1,2,-infinity,46,t,n,0,143;"},
                    NonFiniteCase{"BeyondDoubleBottom", "network_symbol:1,2,33,1e999,t,n,0,143;"},
                    NonFiniteCase{"NanGroup", "network_symbol:1,2,33,46,t,n,NAN,143;"},
                    NonFiniteCase{"InfPicture", "network_symbol:1,2,33,46,t,n,0,inf;"},
                    NonFiniteCase{"NanWithPayloadLeft", "network_symbol:nan(0x7),2,33,46,t,n,0,143;"},
                    NonFiniteCase{"PaperWidth", "paper:inf,600;"},
                    NonFiniteCase{"PaperHeight", "paper:800, nan;"}),
    [](const testing::TestParamInfo<NonFiniteCase>& info) { return std::string(info.param.name); });

TEST(MapFile, NumbersThatOnlyLookOddStayNumbers)
{
    // A word where a number belongs reads as 0, as it always has; an exponent is a finite number.
    CNetworkEntityContainer map;
    // Both records count: "wide" and "x" become 0, and 1.5e3 is written back as 1500.000000.
    EXPECT_EQ(ReadMapFile(map, "paper:wide,600;\r\nnetwork_symbol:1e3,2,1.5e3,46,t,n,x,143;\r\n"), 2u);
    EXPECT_EQ(FormatMapFile(map), "paper:0,600;\r\nnetwork_symbol:1000.000000,2.000000,1500.000000,46.000000,t,n,0,143;\r\n");
}
