// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "platform/qt/paint/SvgWriter.h"

namespace {

// Enter ends the start tag and leaves the element open, while Close writes an empty element at
// once. So the first End belongs to clipPath, not to rect, and the second to g.
TEST(SvgWriterTest, NestedElementsEndInnermostFirst)
{
    SvgWriter svg;
    svg.Open("g").Attribute("fill", "#fff").Enter().Line();
    svg.Open("clipPath").Attribute("id", "k1").Enter().Open("rect").Attribute("width", 40).Close().End().Line();
    svg.End().Line();
    EXPECT_EQ(svg.Xml(), "<g fill=\"#fff\">\n<clipPath id=\"k1\"><rect width=\"40\"/></clipPath>\n</g>\n");
}

// One value is joined from several arguments. The integer exceeds 32 bits yet comes out whole, a
// third is written as 0.333333, and Centre{12} gives 12.5.
TEST(SvgWriterTest, AttributeValuesAreMadeOfParts)
{
    SvgWriter svg;
    svg.Open("use")
        .Attribute("transform", "translate(", -3000000000LL, ' ', 7, ") scale(", 0.5, ' ', 1.0 / 3.0, ')')
        .Attribute("x", SvgWriter::Centre{12})
        .Close();
    EXPECT_EQ(svg.Xml(), "<use transform=\"translate(-3000000000 7) scale(0.5 0.333333)\" x=\"12.5\"/>");
}

struct EscapeCase {
    const char* name;
    std::string attribute;
    QString text;
    std::string written;
};

// The attribute first, then the same characters as text.
const EscapeCase kEscapes[] = {
    {"markup", "a<b>&\"c'", QStringLiteral("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'"},
    {"line ends and tabs", "a\tb\nc\rd", QStringLiteral("a\tb\nc\rd"), "a&#9;b&#10;c&#13;d"},
    {"control character", std::string("a\x01z"), QStringLiteral("a\u0001z"), "a\xEF\xBF\xBDz"},
    {"beyond ASCII", "\xC3\xA9\xE2\x82\xAC", QStringLiteral("\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC"},
};

class SvgWriterEscapeTest : public testing::TestWithParam<EscapeCase> {};

// One expected string serves both places, so text escapes quotes, tabs and line ends just as
// attribute values do.
TEST_P(SvgWriterEscapeTest, KeepsTheDocumentWellFormed)
{
    const EscapeCase& c = GetParam();
    SvgWriter svg;
    svg.Open("text").Attribute("v", c.attribute).Enter().Text(c.text).End();
    EXPECT_EQ(svg.Xml(), "<text v=\"" + c.written + "\">" + c.written + "</text>");
}

// googletest allows only letters, digits and underscores in these names, so "line ends and tabs"
// becomes line_ends_and_tabs.
INSTANTIATE_TEST_SUITE_P(Cases, SvgWriterEscapeTest, testing::ValuesIn(kEscapes),
                         [](const testing::TestParamInfo<EscapeCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += *p == ' ' ? '_' : *p;
                             return name;
                         });

// Half of a surrogate pair has no UTF-8 form, so U+FFFD, the bytes EF BF BD, takes its place.
TEST(SvgWriterTest, UnpairedSurrogateIsReplaced)
{
    const QChar lone(static_cast<char16_t>(0xD800));
    SvgWriter svg;
    svg.Text(QString(u'a') + lone + u'z');
    EXPECT_EQ(svg.Xml(), "a\xEF\xBF\xBDz");
}

}
