// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GdiConstants.h"
#include "platform/qt/paint/QtBitmapImage.h"
#include "platform/qt/paint/SvgDC.h"

namespace {

constexpr UINT kTitle = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;

struct Element {
    QString name;
    std::map<QString, QString> attributes;
    QString text;  // of a <text>
    QString parent;
    std::map<QString, QString> parentAttributes;
};

// The elements of the document in order; the test fails when it is not well-formed XML.
std::vector<Element> Parse(const std::string& svg)
{
    std::vector<Element> elements;
    std::vector<Element> open;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            open.pop_back();
        if (token != QXmlStreamReader::StartElement)
            continue;
        Element element{xml.name().toString(), {}, {}, open.empty() ? QString() : open.back().name,
                        open.empty() ? std::map<QString, QString>() : open.back().attributes};
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            element.attributes[attribute.qualifiedName().toString()] = attribute.value().toString();
        if (element.name == QLatin1String("text")) {
            element.text = xml.readElementText();
            elements.push_back(element);
            continue;
        }
        open.push_back(element);
        elements.push_back(element);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    return elements;
}

std::vector<Element> Named(const std::vector<Element>& elements, const char* name)
{
    std::vector<Element> found;
    for (const Element& element : elements)
        if (element.name == QLatin1String(name))
            found.push_back(element);
    return found;
}

CBitmap Picture(QRgb colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    return CBitmap(std::make_shared<QtBitmapImage>(image));
}

// Titles may hold any byte: each one alone, and all of them in one title, is written as text
// that XML holds; what XML cannot hold comes out as U+FFFD and the markup characters as
// themselves.
TEST(SvgDC, TitlesOfEveryByteValueGiveWellFormedXml)
{
    // The text a title shows, its lines joined.
    const auto shown = [](const std::string& title) {
        SvgDC svg(400, 300);
        svg.DrawText(title, CRect(0, 0, 400, 300), kTitle);
        QString text;
        for (const Element& line : Named(Parse(svg.Finish()), "text"))
            text += line.text;
        return text;
    };
    std::string all;
    std::map<int, QString> texts;
    for (int byte = 0; byte < 256; ++byte) {
        texts[byte] = shown(std::string("a") + static_cast<char>(byte) + "z");
        all += static_cast<char>(byte);
    }
    EXPECT_FALSE(shown(all).isEmpty());
    const std::map<int, QString> expected = {
        {0, QStringLiteral("a\uFFFDz")},   {1, QStringLiteral("a\uFFFDz")},  {0x1f, QStringLiteral("a\uFFFDz")},
        {'\t', QStringLiteral("a\tz")},     {'\n', QStringLiteral("az")},      {'&', QStringLiteral("a&z")},
        {'<', QStringLiteral("a<z")},        {'>', QStringLiteral("a>z")},      {'"', QStringLiteral("a\"z")},
        {'x', QStringLiteral("axz")},        {0x7f, QStringLiteral("a\u007fz")}, {0xe9, QStringLiteral("a\u00e9z")},
        {0xff, QStringLiteral("a\u00ffz")}, {' ', QStringLiteral("a z")},
    };
    for (const auto& [byte, text] : expected)
        EXPECT_EQ(texts[byte], text) << "byte " << byte;
}

// Each distinct picture is in <defs> once; every drawing of it is a <use> at its place, scaled
// when its rectangle is not the picture's size.
TEST(SvgDC, EachPictureIsWrittenOnceAndPlacedWithUse)
{
    SvgDC svg(400, 300);
    SvgDC source(0, 0);
    const CBitmap red = Picture(qRgb(255, 0, 0));
    const CBitmap blue = Picture(qRgb(0, 0, 255));
    for (int i = 0; i < 5; ++i) {
        source.SelectObject(i % 2 ? blue : red);
        svg.StretchBlt(10 * i, 20, 32, 32, &source, 0, 0, 32, 32, SRCCOPY);
    }
    source.SelectObject(red);
    svg.StretchBlt(100, 50, 64, 16, &source, 0, 0, 32, 32, SRCCOPY);
    const std::vector<Element> elements = Parse(svg.Finish());
    const std::vector<Element> images = Named(elements, "image");
    ASSERT_EQ(images.size(), 2u);
    for (const Element& image : images) {
        EXPECT_EQ(image.parent, QStringLiteral("defs"));
        EXPECT_TRUE(image.attributes.at("xlink:href").startsWith(QStringLiteral("data:image/png;base64,")));
    }
    const QString redId = images[0].attributes.at("id");
    const QString blueId = images[1].attributes.at("id");
    struct Use {
        QString href;
        QString transform;
    };
    const std::vector<Use> expected = {
        {"#" + redId, "translate(0 20)"},  {"#" + blueId, "translate(10 20)"}, {"#" + redId, "translate(20 20)"},
        {"#" + blueId, "translate(30 20)"}, {"#" + redId, "translate(40 20)"}, {"#" + redId, "translate(100 50) scale(2 0.5)"},
    };
    const std::vector<Element> uses = Named(elements, "use");
    ASSERT_EQ(uses.size(), expected.size());
    for (std::size_t i = 0; i < uses.size(); ++i) {
        EXPECT_EQ(uses[i].attributes.at("xlink:href"), expected[i].href) << i;
        EXPECT_EQ(uses[i].attributes.at("transform"), expected[i].transform) << i;
    }
}

// A title clipped on screen is clipped in the picture to the same rectangle, in a group at the
// rectangle's corner; bands of one size share one clip path. A title that fits is not clipped.
// The window origin shifts everything, as on the screen.
TEST(SvgDC, TitlesAreClippedToTheirBandAsOnScreen)
{
    SvgDC svg(400, 300);
    CFont font;
    font.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    svg.SelectObject(font);
    svg.SetWindowOrg(5, 10);
    svg.DrawText("ok", CRect(20, 40, 80, 54), kTitle);
    svg.DrawText("a title far too long for its band", CRect(20, 100, 60, 112), kTitle);
    svg.DrawText("another title too long for its band", CRect(120, 200, 160, 212), kTitle);
    const std::vector<Element> elements = Parse(svg.Finish());
    const std::vector<Element> clips = Named(elements, "clipPath");
    ASSERT_EQ(clips.size(), 1u);
    const QString clip = "url(#" + clips[0].attributes.at("id") + ")";
    std::vector<Element> rects;
    for (const Element& element : elements)
        if (element.name == QLatin1String("rect") && element.parent == QLatin1String("clipPath"))
            rects.push_back(element);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].attributes.count("x"), 0u);
    EXPECT_EQ(rects[0].attributes.at("width"), QStringLiteral("40"));
    EXPECT_EQ(rects[0].attributes.at("height"), QStringLiteral("12"));
    std::vector<Element> groups;
    for (const Element& element : Named(elements, "g"))
        if (element.attributes.count("clip-path"))
            groups.push_back(element);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].attributes.at("transform"), QStringLiteral("translate(15 90)"));
    EXPECT_EQ(groups[1].attributes.at("transform"), QStringLiteral("translate(115 190)"));
    for (const Element& group : groups)
        EXPECT_EQ(group.attributes.at("clip-path"), clip);
    const std::vector<Element> texts = Named(elements, "text");
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("ok"));
    EXPECT_EQ(texts[0].parentAttributes.count("clip-path"), 0u);
    EXPECT_EQ(texts[0].parentAttributes.at("font-size"), QStringLiteral("10"));
    for (std::size_t i = 1; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].parentAttributes.at("clip-path"), clip) << texts[i].text.toStdString();
}

// Lines drawn one after another with one pen share a path, half a pixel onto the pixels'
// centres, shifted by the window origin; a line from the last one's end continues it, another pen
// starts another path.
TEST(SvgDC, LinesWithOnePenShareAPath)
{
    SvgDC svg(100, 100);
    svg.SetWindowOrg(10, 0);
    svg.MoveTo(10, 10);
    svg.LineTo(50, 10);
    svg.LineTo(50, 40);
    svg.MoveTo(20, 30);
    svg.LineTo(20, 60);
    CPen red;
    red.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    svg.SelectObject(red);
    svg.LineTo(40, 60);
    const std::vector<Element> paths = Named(Parse(svg.Finish()), "path");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].attributes.at("d"), QStringLiteral("M0 10L40 10L40 40M10 30L10 60"));
    EXPECT_EQ(paths[0].attributes.at("stroke"), QStringLiteral("#000"));
    EXPECT_EQ(paths[1].attributes.at("d"), QStringLiteral("M10 60L30 60"));
    EXPECT_EQ(paths[1].attributes.at("stroke"), QStringLiteral("#f00"));
    for (const Element& path : paths)
        EXPECT_EQ(path.attributes.at("transform"), QStringLiteral("translate(.5 .5)"));
}


// Shapes keep the surface's pixel rules: a frame on the centres of the rectangle's outer pixels,
// right and bottom edges left out; a rectangle too thin for an inside is all frame colour; an
// ellipse inside the rectangle less its right and bottom pixel.
TEST(SvgDC, ShapesCoverThePixelsTheScreenWould)
{
    SvgDC svg(100, 100);
    svg.SelectStockObject(WHITE_BRUSH);
    svg.Rectangle(10, 10, 20, 15);
    svg.Rectangle(0, 0, 2, 5);
    svg.Ellipse(0, 0, 11, 7);
    svg.SelectStockObject(NULL_PEN);
    svg.Rectangle(30, 40, 35, 50);
    svg.FillSolidRect(CRect(1, 2, 4, 8), RGB(18, 52, 86));
    EXPECT_EQ(svg.GetBkColor(), RGB(18, 52, 86));
    const std::vector<Element> elements = Parse(svg.Finish());
    using Attributes = std::map<QString, QString>;
    const std::vector<Attributes> rects = {
        {{"x", "10.5"}, {"y", "10.5"}, {"width", "9"}, {"height", "4"}, {"fill", "#fff"}, {"stroke", "#000"}},
        {{"x", "0"}, {"y", "0"}, {"width", "2"}, {"height", "5"}, {"fill", "#000"}},
        {{"x", "30"}, {"y", "40"}, {"width", "5"}, {"height", "10"}, {"fill", "#fff"}},
        {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"height", "6"}, {"fill", "#123456"}},
    };
    const std::vector<Element> found = Named(elements, "rect");
    ASSERT_EQ(found.size(), rects.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i].attributes, rects[i]) << i;
    const std::vector<Element> ellipses = Named(elements, "ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].attributes, (Attributes{{"cx", "5.5"}, {"cy", "3.5"}, {"rx", "5"}, {"ry", "3"},
                                                   {"fill", "#fff"}, {"stroke", "#000"}}));
}

// A symbol far out on the paper spans more than an int once zoomed: its shapes and title are
// written at their true place and size.
TEST(SvgDC, ShapesAndTitlesSpanningMoreThanAnIntAreWrittenWhole)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    SvgDC svg(100, 100);
    svg.SetWindowOrg(10, 0);
    svg.SelectStockObject(NULL_PEN);
    svg.Rectangle(kMin, 0, kMax, 10);
    svg.DrawText("t", CRect(kMin, 20, kMax, 32), kTitle);
    const std::vector<Element> elements = Parse(svg.Finish());
    const std::vector<Element> rects = Named(elements, "rect");
    ASSERT_GE(rects.size(), 2u);
    EXPECT_EQ(rects[0].attributes.at("x"), QStringLiteral("-2147483658"));
    EXPECT_EQ(rects[0].attributes.at("width"), QStringLiteral("4294967295"));
    const std::vector<Element> texts = Named(elements, "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("t"));
}

}
