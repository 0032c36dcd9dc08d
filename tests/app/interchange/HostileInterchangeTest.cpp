// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/interchange/DrawioReader.h"
#include "app/interchange/InterchangeFile.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"
#include "tests/app/interchange/InterchangeTestFiles.h"

namespace {

// Must be written exactly as FormatMapFile writes it, because the test compares the two byte for
// byte at its end.
constexpr const char* kMap = "paper:300,200;\r\n"
                             "network_symbol:0.000000,0.000000,32.000000,44.000000,a,1,0,143;\r\n"
                             "network_symbol:100.000000,0.000000,132.000000,44.000000,b,2,0,144;\r\n"
                             "network_link:1,2;\r\n"
                             "network_link_label:1,2,up;\r\n";

// Entities that expand a few bytes into a billion: the reader must never get to expanding them.
std::string EntityBomb(const char* root)
{
    // The first entity is ten letters and each later one is ten times the one before: b is 100
    // letters, c is 1000, and j, the tenth, would be 10 to the power of 10.
    std::string dtd = std::string("<?xml version=\"1.0\"?>\n<!DOCTYPE ") + root + " [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    const char* names = "abcdefghij";
    // Starts at 1, because a is already declared and each entity refers to the one before it.
    for (int i = 1; i < 10; ++i) {
        dtd += std::string("<!ENTITY ") + names[i] + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += std::string("&") + names[i - 1] + ";";
        dtd += "\">\n";
    }
    // The last entity is used in an attribute and in the text, so both places are tried.
    return dtd + "]>\n<" + root + " x=\"&j;\">&j;</" + root + ">\n";
}

struct HostileCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* extension;
    // A plain function pointer, so the lambdas of the cases must not capture anything. The bytes
    // are made only when the case runs.
    std::string (*bytes)();
};

class Hostile : public ExportFixture, public testing::WithParamInterface<HostileCase> {};

// Runs each bad file twice: through the command line, which must leave an existing output file
// alone, and straight through InterchangeFile::Read, which must leave a filled map alone.
TEST_P(Hostile, IsOneErrorLineAndChangesNothing)
{
    const HostileCase& c = GetParam();
    WriteBytes(Path("in.map"), kMap);
    // Exports the good map in both formats for every case, though only the "half:" cases read the
    // result back.
    for (const char* format : {"drawio", "graphml"})
        ASSERT_EQ(Run({"--export", Path((std::string("good.") + format).c_str()).toStdString(), Path("in.map").toStdString()}), 0);
    const std::string bad = std::string("bad.") + c.extension;
    std::string bytes = c.bytes();
    // The cases that cut a good file in two take it from the good export.
    if (bytes.starts_with("half:")) {
        const std::string good = ReadBytes(Path((std::string("good.") + c.extension).c_str()));
        // Half of an XML file always lacks the closing tag of its root.
        bytes = good.substr(0, good.size() / 2);
    }
    WriteBytes(Path(bad.c_str()), bytes);
    // Content that is no map at all, so any write to the file would show, even one that put out an
    // empty map.
    WriteBytes(Path("out.map"), "kept\r\n");

    EXPECT_EQ(Run({"--export", Path("out.map").toStdString(), "--format", "map", Path(bad.c_str()).toStdString()}), 1);
    const std::string said = errors.str();
    // One line end means exactly one message, however many things are wrong with the file.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(said.starts_with("tarnwick: Cannot read \"" + Path(bad.c_str()).toStdString() + "\": ")) << said;
    EXPECT_EQ(ReadBytes(Path("out.map")), "kept\r\n");

    // In the window, the map the file was to replace stays as it was.
    CNetworkEntityContainer map;
    ReadMapFile(map, kMap);
    QString error;
    std::size_t skipped = 0;
    // Passes the same bytes that were written to disk, with the map already filled, as a window
    // would have it.
    EXPECT_FALSE(InterchangeFile::Read(Path(bad.c_str()), c.extension, bytes, map, &error, &skipped));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FormatMapFile(map), kMap);
}

// The cases go from damage to the file as a whole, through entities and the packed page of
// draw.io, to well-formed XML with the wrong elements in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hostile,
    testing::Values(
        HostileCase{"truncated_drawio", "drawio", [] { return std::string("half:"); }},
        HostileCase{"truncated_graphml", "graphml", [] { return std::string("half:"); }},
        HostileCase{"empty_drawio", "drawio", [] { return std::string(); }},
        HostileCase{"entity_bomb_drawio", "drawio", [] { return EntityBomb("mxfile"); }},
        HostileCase{"entity_bomb_graphml", "graphml", [] { return EntityBomb("graphml"); }},
        HostileCase{"external_entity_graphml", "graphml",
                    [] {
                        // The node's id would be the content of a local file if the reader
                        // resolved the entity; the whole file must be refused instead.
                        return std::string("<?xml version=\"1.0\"?><!DOCTYPE graphml [<!ENTITY x SYSTEM "
                                           "\"file:///etc/passwd\">]><graphml><graph><node id=\"&x;\"/></graph></graphml>");
                    }},
        HostileCase{"bad_base64", "drawio",
                    [] { return std::string("<mxfile><diagram id=\"a\">not*base64!</diagram></mxfile>"); }},
        HostileCase{"bad_deflate", "drawio",
                    [] { return std::string("<mxfile><diagram id=\"a\">aGVsbG8gd29ybGQ=</diagram></mxfile>"); }},
        HostileCase{"deflate_cut_short", "drawio",
                    [] {
                        // Twelve base64 characters are three whole groups, or 9 bytes, so the
                        // base64 still decodes and the failure comes when the page is unpacked.
                        const std::string packed = CompressDrawioPage("<mxGraphModel><root/></mxGraphModel>");
                        return "<mxfile><diagram id=\"a\">" + packed.substr(0, 12) + "</diagram></mxfile>";
                    }},
        HostileCase{"deflate_bomb", "drawio",
                    [] {
                        // Zeros pack into very little, so the file stays small while the unpacked
                        // page would be 1 MiB (1 << 20 bytes) over kMaxPageBytes.
                        return "<mxfile><diagram id=\"a\">" + DeflatedZerosAsBase64(DrawioReader::kMaxPageBytes + (1 << 20)) +
                               "</diagram></mxfile>";
                    }},
        HostileCase{"compressed_page_not_a_model", "drawio",
                    [] { return "<mxfile><diagram id=\"a\">" + CompressDrawioPage("<svg/>") + "</diagram></mxfile>"; }},
        HostileCase{"wrong_root_drawio", "drawio", [] { return std::string("<svg><g/></svg>"); }},
        HostileCase{"wrong_root_graphml", "graphml", [] { return std::string("<mxfile><diagram/></mxfile>"); }},
        HostileCase{"no_graph_graphml", "graphml", [] { return std::string("<graphml></graphml>"); }}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}
