// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <thread>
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
