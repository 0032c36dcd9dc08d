// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "network/interchange/DeviceShapes.h"
#include "network/interchange/DotWriter.h"
#include "network/interchange/DrawioWriter.h"
#include "platform/XmlText.h"

namespace {

// Checks the text conversions used in writing and reading interchange files: XML escaping, DOT
// strings, property keys as draw.io attributes, and draw.io styles as picture numbers. Each group
// has a struct for one case, a parameterised test that runs the conversion, and a table of cases;
// the XML and DOT groups share this struct. The cases are independent, and the last test instead
// walks through a range of pictures to check that shape and style agree in both directions.
struct TextCase {
    const char* text;
    const char* expected;
};

class XmlEscapeTest : public testing::TestWithParam<TextCase> {};

TEST_P(XmlEscapeTest, KeepsTheDocumentWellFormed)
{
    // Starts empty because the function appends; what it adds is then the whole result.
    std::string out;
    AppendXmlEscaped(out, GetParam().text);
    EXPECT_EQ(out, GetParam().expected);
}

// Tab, CR and LF are written as character references because an XML parser would otherwise turn
// them into spaces in an attribute value. The character that cannot be written at all is replaced
// by U+FFFD, so the text keeps a mark where it stood.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlEscapeTest,
    testing::Values(TextCase{"plain", "plain"}, TextCase{"a&b<c>\"d\"", "a&amp;b&lt;c&gt;&quot;d&quot;"},
                    TextCase{"tab\tcr\rlf\n", "tab&#9;cr&#13;lf&#10;"},
                    // A control character XML cannot hold, even as a reference.
                    TextCase{"bell\x07", "bell\xEF\xBF\xBD"},
                    // Valid UTF-8 stays; a lone Latin-1 byte is shown as its character.
                    TextCase{"caf\xC3\xA9", "caf\xC3\xA9"}, TextCase{"caf\xE9", "caf\xC3\xA9"},
                    // An encoded surrogate is no character: each byte is taken as Latin-1.
                    TextCase{"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
                    // A sequence cut short at the end.
                    TextCase{"x\xE2\x82", "x\xC3\xA2\xC2\x82"}, TextCase{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}));

class DotStringTest : public testing::TestWithParam<TextCase> {};

TEST_P(DotStringTest, ShowsTheTextAsItIs)
{
    std::string out;
    AppendDotString(out, GetParam().text);
    EXPECT_EQ(out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DotStringTest,
                         testing::Values(TextCase{"", "\"\""}, TextCase{"say \"hi\"", "\"say \\\"hi\\\"\""},
                                         TextCase{"C:\\net", "\"C:\\\\net\""}, TextCase{"a\r\nb\nc", "\"a\\nb\\nc\""},
                                         TextCase{"n1 -- n2; }", "\"n1 -- n2; }\""}));

struct KeyCase {
    const char* key;
    const char* attribute;
};

class DrawioKeyTest : public testing::TestWithParam<KeyCase> {};

// Both directions are checked, since a key that is changed on the way out must come back exactly.
TEST_P(DrawioKeyTest, TravelsAsAnAttributeAndBack)
{
    EXPECT_EQ(DrawioPropertyAttribute(GetParam().key), GetParam().attribute);
    EXPECT_EQ(DrawioPropertyKey(GetParam().attribute), GetParam().key);
}

// A key that cannot serve as it is becomes a prefix and the hex of its bytes: "2nd" is 32 6e 64,
// hence "tarnwick_key_326e64". It needs this because an XML name cannot start with a digit. The
// empty key is the prefix alone, which still reads back as empty.
INSTANTIATE_TEST_SUITE_P(Cases, DrawioKeyTest,
                         testing::Values(KeyCase{"address", "address"}, KeyCase{"os.version-2", "os.version-2"},
                                         // Names draw.io or these files use themselves.
                                         KeyCase{"label", "tarnwick_key_6c6162656c"},
                                         KeyCase{"tarnwick_name", "tarnwick_key_7461726e7769636b5f6e616d65"},
                                         // No XML name.
                                         KeyCase{"IP address", "tarnwick_key_49502061646472657373"},
                                         KeyCase{"2nd", "tarnwick_key_326e64"}, KeyCase{"", "tarnwick_key_"}));

// A picture of 0 means that the style tells no kind.
struct StyleCase {
    const char* style;
    int picture;
};

class DrawioStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(DrawioStyleTest, GivesTheKindOfTheShape)
{
    EXPECT_EQ(PictureOfDrawioStyle(GetParam().style), GetParam().picture);
}

// The shape is found after other entries too, without "shape=" in front, and with a capital as in
// "Firewall". The group is not enough to decide: ip_phone and cable_modem both lie in
// modems_and_phones but give 150 and 138.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawioStyleTest,
    testing::Values(StyleCase{"shape=mxgraph.cisco.routers.router;html=1;", 144},
                    StyleCase{"html=1;shape=mxgraph.cisco.switches.layer_3_switch;", 145},
                    StyleCase{"shape=mxgraph.cisco.storage.cloud;", 141},
                    StyleCase{"shape=mxgraph.cisco.modems_and_phones.ip_phone;", 150},
                    StyleCase{"shape=mxgraph.cisco.modems_and_phones.cable_modem;", 138},
                    StyleCase{"shape=mxgraph.aws4.Firewall;", 146}, StyleCase{"mxgraph.networks.laptop;", 149},
                    StyleCase{"shape=mxgraph.cisco.servers.fileserver;", 143},
                    StyleCase{"rounded=0;whiteSpace=wrap;", 0}, StyleCase{"", 0}));

TEST(DrawioShapeTest, EveryKindHasAShapeThatReadsBackAsIt)
{
    // Covers both ends, 138 and 151. A picture added beyond them is not tested until the range is
    // widened; the number streamed at the end tells which one failed.
    for (int picture = 138; picture <= 151; ++picture)
        EXPECT_EQ(PictureOfDrawioStyle("shape=" + std::string(DrawioShapeOf(picture)) + ";"), picture) << picture;
}

}
