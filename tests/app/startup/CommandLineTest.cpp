// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/startup/CommandLine.h"

namespace {

using Action = CommandLine::Action;

// One row of the table: the arguments without the program's name, and what Parse must make of
// them. An empty file or output means the field has to stay empty, as file does when only imports
// are given.
struct ParseCase {
    std::vector<std::string> arguments;
    Action action;
    std::string file;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase; without it a failing row would be harder to read, as GoogleTest would fall back on
// dumping bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << "tarnwick";
    // Joined by blanks without quoting, so an argument that itself holds a blank would look like
    // two.
    for (const std::string& argument : c.arguments)
        *os << ' ' << argument;
}

class CommandLineParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, GivesTheActionAndItsFiles)
{
    const ParseCase& c = GetParam();
    CommandLine line = CommandLine::Parse(c.arguments);
    // The parser's own message goes with a mismatch, so a row that is rejected by mistake tells
    // why.
    EXPECT_EQ(line.action, c.action) << line.error;
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.output, c.output);
}

// The rows have no names and are numbered by position, so one put in the middle renumbers those
// after it. Several differ only in the order of the options, which must not matter. In the rows
// for Qt, "fusion" after -style is a value and no map, while -widgetcount takes no value, so the
// a.map behind it is the file to open.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    testing::Values(ParseCase{{}, Action::NewMap, "", ""}, ParseCase{{"net.map"}, Action::OpenMap, "net.map", ""},
                    ParseCase{{"--print", "net.map"}, Action::PrintMap, "net.map", ""},
                    ParseCase{{"--print", "--fit", "net.map"}, Action::PrintMap, "net.map", ""},
                    ParseCase{{"--fit", "--print", "net.map"}, Action::PrintMap, "net.map", ""},
                    ParseCase{{"--export", "out.map", "--format", "map", "in.map"}, Action::Export, "in.map", "out.map"},
                    ParseCase{{"in.map", "--format", "map", "--export", "out.map"}, Action::Export, "in.map", "out.map"},
                    ParseCase{{"--import", "scan.xml", "--export", "out.map"}, Action::Export, "", "out.map"},
                    ParseCase{{"--import", "a.xml", "--export", "out.png", "--import", "b.csv", "in.map"},
                              Action::Export, "in.map", "out.png"},
                    ParseCase{{"--export", "out.map", "--format", "map", "in.drawio"}, Action::Export, "in.drawio", "out.map"},
                    ParseCase{{"--", "--odd-name"}, Action::OpenMap, "--odd-name", ""},
                    ParseCase{{"--help"}, Action::Help, "", ""}, ParseCase{{"--version"}, Action::Version, "", ""},
                    // Qt's own options, with their values, are left to Qt
                    ParseCase{{"-style", "fusion", "net.map"}, Action::OpenMap, "net.map", ""},
                    ParseCase{{"--style=fusion", "-reverse", "-stylesheet", "a.qss"}, Action::NewMap, "", ""},
                    ParseCase{{"-platform", "offscreen", "--print", "net.map"}, Action::PrintMap, "net.map", ""},
                    ParseCase{{"-qwindowgeometry", "640x480+0+0", "-display", ":1", "-widgetcount", "a.map"},
                              Action::OpenMap, "a.map", ""}));

TEST(CommandLine, OpensEveryMapGivenInOrder)
{
    // Of these seven arguments three are maps: "-style fusion" drops out between a.map and b.map,
    // and after "--" even "-c.map" is a file name despite its dash.
    CommandLine line = CommandLine::Parse({"a.map", "-style", "fusion", "b.map", "--new-instance", "--", "-c.map"});
    EXPECT_EQ(line.action, Action::OpenMap) << line.error;
    EXPECT_EQ(line.files, (std::vector<std::string>{"a.map", "b.map", "-c.map"}));
    EXPECT_TRUE(line.newInstance);
    EXPECT_FALSE(CommandLine::Parse({"a.map"}).newInstance);
}

TEST(CommandLine, ALayoutComesWithAnExportAndAMapFileNamesItsFormat)
{
    const CommandLine line = CommandLine::Parse({"--layout", "tiered", "--export", "out.map", "in.map"});
    EXPECT_EQ(line.action, Action::Export) << line.error;
    EXPECT_EQ(line.layout, "tiered");
    // No --format was given; "map" comes from the extension of out.map.
    EXPECT_EQ(line.format, "map");
    for (const char* name : {"grid", "circle", "dot", "sfdp"})
        EXPECT_EQ(CommandLine::Parse({"--export", "out.png", "--layout", name, "in.map"}).layout, name);
    // The whole message is compared, so a layout added to the parser's list has to be added here
    // too.
    EXPECT_EQ(CommandLine::Parse({"--export", "out.map", "--layout", "spring", "in.map"}).error,
              "unknown layout spring (known: tiered, grid, circle, dot, sfdp)");
    EXPECT_EQ(CommandLine::Parse({"--layout", "grid", "in.map"}).error,
              "--format, --zoom and --layout are only used with --export");
}

TEST(CommandLine, ImportsAreMergedInTheOrderGivenAndAMapFileIsTheDefaultFormat)
{
    CommandLine line = CommandLine::Parse({"--import", "a.xml", "--import", "b.json", "--export", "out.map"});
    EXPECT_EQ(line.imports, (std::vector<std::string>{"a.xml", "b.json"}));
    EXPECT_EQ(line.format, "map");
    // The imports do not settle the format: with the same kind of input, out.svg gives "svg" where
    // out.map gave "map".
    EXPECT_EQ(CommandLine::Parse({"--import", "a.xml", "--export", "out.svg"}).format, "svg");
    EXPECT_EQ(CommandLine::Parse({"--import", "a.xml", "in.map"}).error, "--import is only used with --export");
}

TEST(CommandLine, TheOutputsExtensionNamesTheGraphFormats)
{
    // GraphML in mixed case shows that the case of the extension does not count, and that .gv and
    // .dot are two names of one format.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"out.drawio", "drawio"}, {"out.GraphML", "graphml"}, {"out.dot", "dot"}, {"out.gv", "dot"}, {"out.svg", "svg"}};
    for (const auto& [output, format] : cases)
        EXPECT_EQ(CommandLine::Parse({"--export", output, "in.map"}).format, format) << output;
    // "out" has no extension to go by, so --format has to name the format; the same call without
    // it is among the rejected ones below.
    EXPECT_EQ(CommandLine::Parse({"--export", "out", "--format", "graphml", "in.map"}).format, "graphml");
}

TEST(CommandLine, MergeTakesBaseOursAndTheirsInThatOrder)
{
    // The three roles are told apart by position alone. The outer names are like those git gives
    // its temporary files, which shows that a merge input needs no .map extension.
    CommandLine line = CommandLine::Parse({"--merge", "/tmp/.merge_file_a", "net.map", "/tmp/.merge_file_b"});
    EXPECT_EQ(line.action, Action::Merge) << line.error;
    EXPECT_EQ(line.files, (std::vector<std::string>{"/tmp/.merge_file_a", "net.map", "/tmp/.merge_file_b"}));
}

TEST(CommandLine, FitIsOnlyAskedForWithPrint)
{
    EXPECT_TRUE(CommandLine::Parse({"--print", "--fit", "net.map"}).fit);
    EXPECT_FALSE(CommandLine::Parse({"--print", "net.map"}).fit);
    // A map to open is there, so it is the missing --print alone that makes this an error.
    EXPECT_EQ(CommandLine::Parse({"--fit", "net.map"}).error, "--fit is only used with --print");
}

TEST(CommandLine, BandTitlesAreAskedForWithPrintOrExport)
{
    EXPECT_TRUE(CommandLine::Parse({"--print", "--band-titles", "net.map"}).bandTitles);
    // Unlike --fit, which is refused beside --export, this option goes with both actions.
    const CommandLine exported = CommandLine::Parse({"--export", "a.png", "--band-titles", "net.map"});
    EXPECT_EQ(exported.action, CommandLine::Action::Export) << exported.error;
    EXPECT_TRUE(exported.bandTitles);
    EXPECT_FALSE(CommandLine::Parse({"--export", "a.png", "net.map"}).bandTitles);
    EXPECT_EQ(CommandLine::Parse({"--band-titles", "net.map"}).error,
              "--band-titles is only used with --print and --export");
    EXPECT_NE(std::string(CommandLine::Usage()).find("--band-titles"), std::string::npos);
}

TEST(CommandLine, RejectsIncompleteOrUnknownArguments)
{
    // Some rows fail for a reason that is easy to miss: "out" names no format, "--layout in.map"
    // uses up the input as the layout's name, and --merge is tried with two and with four files
    // because it takes exactly three. An unknown option with a single dash is refused too, not
    // passed over as one of Qt's.
    const std::vector<std::vector<std::string>> bad = {
        {"--export"},
        {"--export", "out", "in.map"},
        {"--export", "out.map", "--format", "map"},
        {"--export", "out.map", "--format", "gif", "in.map"},
        {"--format", "map", "in.map"},
        {"--print"},
        {"--fit", "net.map"},
        {"--export", "out.png", "--fit", "in.map"},
        {"--frobnicate"},
        {"-style"},
        {"-frobnicate", "a.map"},
        {"--print", "a.map", "b.map"},
        {"--export", "out.png", "a.map", "b.map"},
        {"--export", "out.map", "--layout", "in.map"},
        {"--export", "out.map", "--layout", "spring", "in.map"},
        {"--layout", "tiered", "in.map"},
        {"--import"},
        {"--import", "scan.xml", "in.map"},
        {"--import", "scan.xml", "--export", "out.txt"},
        {"--export", "out.txt", "in.map"},
        {"--merge", "base.map", "ours.map"},
        {"--merge", "a.map", "b.map", "c.map", "d.map"},
        {"--merge", "--print", "a.map", "b.map", "c.map"},
        {"--merge", "a.map", "b.map", "c.map", "--export", "out.png"},
    };
    for (const auto& arguments : bad) {
        CommandLine line = CommandLine::Parse(arguments);
        EXPECT_EQ(line.action, Action::Invalid) << testing::PrintToString(arguments);
        // Only that there is a reason is checked here; the wording of some messages is held by the
        // tests above.
        EXPECT_FALSE(line.error.empty());
    }
}

}
