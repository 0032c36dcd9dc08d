// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/CFont.h"
#include "platform/GdiConstants.h"
#include "platform/qt/paint/QtFontCache.h"
#include "platform/qt/paint/QtTextLayout.h"

namespace {

// The kept layouts grow as a repaint shows new titles: every text finds its own layout again,
// whichever came first, across the table's growth.
TEST(QtTextLayout, EveryTextFindsItsOwnLayoutAsTheStoreGrows)
{
    const QtFontCache::Entry& font = QtFontCache::Get(CFont::DefaultGuiFont(), 96);
    constexpr UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    std::vector<std::string> texts;
    std::vector<const std::vector<QtTextLayout::Line>*> first;
    for (int i = 0; i < 3000; ++i) {
        texts.push_back("layout " + std::to_string(i) + (i % 5 == 0 ? " with words to wrap" : ""));
        first.push_back(&QtTextLayout::Get(texts.back(), font, 60, format));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::vector<QtTextLayout::Line>& lines = QtTextLayout::Get(texts[i], font, 60, format);
        EXPECT_EQ(&lines, first[i]) << texts[i];
        const std::vector<QString> expected = QtTextLayout::SplitLines(QString::fromStdString(texts[i]), font.font, 60,
                                                                       format);
        ASSERT_EQ(lines.size(), expected.size()) << texts[i];
        for (size_t k = 0; k < lines.size(); ++k)
            EXPECT_EQ(lines[k].text.text(), expected[k]) << texts[i];
    }
    // Another wrapping width is another layout.
    EXPECT_NE(&QtTextLayout::Get(texts[0], font, 200, format), first[0]);
}

// A thread that paints pictures keeps about a thousand layouts: past them, the layout used
// longest ago makes room, while one shown again and again stays, and every kept text still finds
// its own layout after thousands of others came and went.
TEST(QtTextLayout, ThePictureThreadsStoreDropsTheLayoutUsedLongestAgo)
{
    std::thread painter([] {
        const QtFontCache::Entry& font = QtFontCache::Get(CFont::DefaultGuiFont(), 96);
        constexpr UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
        const auto get = [&](const std::string& text) { return &QtTextLayout::Get(text, font, 60, format); };
        const auto* kept = get("shown in every band");
        std::vector<const std::vector<QtTextLayout::Line>*> layouts;
        for (int i = 0; i < 5000; ++i) {
            layouts.push_back(get("layout " + std::to_string(i) + (i % 7 == 0 ? " with words to wrap" : "")));
            if (i % 300 == 0) {
                EXPECT_EQ(get("shown in every band"), kept) << i;
            }
        }
        // The 900 latest are all kept, at the places they were first laid out.
        for (int i = 5000 - 900; i < 5000; ++i)
            EXPECT_EQ(get("layout " + std::to_string(i) + (i % 7 == 0 ? " with words to wrap" : "")),
                      layouts[static_cast<std::size_t>(i)])
                << i;
        // One dropped long ago is laid out anew, as it was.
        const std::string dropped = "layout 14 with words to wrap";
        const std::vector<QtTextLayout::Line>& again = *get(dropped);
        const std::vector<QString> expected = QtTextLayout::SplitLines(QString::fromStdString(dropped), font.font, 60,
                                                                       format);
        ASSERT_EQ(again.size(), expected.size());
        for (std::size_t k = 0; k < again.size(); ++k)
            EXPECT_EQ(again[k].text.text(), expected[k]);
        EXPECT_EQ(get("shown in every band"), kept);
    });
    painter.join();
}

}

namespace {

// Black text on white, drawn by the painter the way the function draws it, clipped.
QImage Drawn(const QFont& font, QRect clip, const std::function<void(QPainter&)>& draw)
{
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(clip);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

// A line drawn as the static text of its characters laid out on their own, the way a line is
// drawn when its glyphs are not kept.
QImage DrawnAsStaticText(const QString& text, const QFont& font, QPoint at, QRect clip)
{
    return Drawn(font, clip, [&](QPainter& painter) {
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        painter.drawStaticText(at, line);
    });
}

QImage DrawnAsLaidOut(const QtTextLayout::Line& line, const QFont& font, QPoint at, QRect clip)
{
    return Drawn(font, clip, [&](QPainter& painter) {
        if (line.glyphs.isEmpty())
            painter.drawStaticText(at, line.text);
        for (const QGlyphRun& run : line.glyphs)
            painter.drawGlyphRun(at, run);
    });
}

struct LineCase {
    const char* text;  // UTF-8
    int width;
    UINT format;
    std::vector<const char*> lines;
    bool glyphsKept;
};

// Whichever way a title is laid out, each of its lines shows the pixels and has the width of the
// line's characters laid out and drawn on their own.
TEST(QtTextLayout, LinesKeptAsGlyphsDrawAsTheirOwnText)
{
    constexpr UINT wrap = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    constexpr UINT single = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
    const std::vector<LineCase> cases = {
        {"host-1234", 64, wrap, {"host-1234"}, true},
        {"AVATAR To Wally", 150, wrap, {"AVATAR To Wally"}, true},
        {"Grüße aus Köln", 150, wrap, {"Grüße aus Köln"}, true},
        {"日本語のタイトル", 150, wrap, {"日本語のタイトル"}, true},
        {"a title that wraps", 40, wrap, {"a title", "that", "wraps"}, false},
        {"averyveryverylongword", 20, wrap, {"averyveryverylongword"}, true},
        {"R&D &&co", 150, DT_CENTER | DT_WORDBREAK, {"RD &co"}, true},
        {"R&D &&co", 150, wrap, {"R&D &&co"}, true},
        {"two\nlines", 150, single, {"two lines"}, true},
        {"two\r\nparagraphs", 150, wrap, {"two", "paragraphs"}, false},
        {"ends in spaces  ", 150, single, {"ends in spaces  "}, false},
        {"שלום world", 150, wrap, {"שלום world"}, false},
    };
    CFont description = CFont::DefaultGuiFont();
    description.isDefaultGuiFont = false;
    description.faceName = "Liberation Sans";
    description.height = -13;
    const QtFontCache::Entry& font = QtFontCache::Get(description, 96);
    const QRect all(0, 0, 160, 40);
    for (const LineCase& c : cases) {
        const std::vector<QtTextLayout::Line>& lines = QtTextLayout::Get(c.text, font, c.width, c.format);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const QString expected = QString::fromUtf8(c.lines[k]);
            EXPECT_EQ(lines[k].text.text(), expected) << c.text;
            EXPECT_EQ(!lines[k].glyphs.isEmpty(), c.glyphsKept) << c.text;
            EXPECT_EQ(lines[k].width, font.metrics.horizontalAdvance(expected)) << c.text;
            // Whole at two places, and clipped through the middle of its glyphs.
            for (const auto& [at, clip] : {std::pair{QPoint(3, 5), all}, std::pair{QPoint(17, 11), all},
                                           std::pair{QPoint(3, 5), QRect(9, 9, 23, 6)}})
                EXPECT_EQ(DrawnAsLaidOut(lines[k], font.font, at, clip), DrawnAsStaticText(expected, font.font, at, clip))
                    << c.text << " line " << k;
        }
    }
}

}
