#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CFont.h"
#include "platform/GdiConstants.h"
#include "platform/qt/QtFontCache.h"
#include "platform/qt/QtTextLayout.h"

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

}
