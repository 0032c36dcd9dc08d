// SPDX-License-Identifier: GPL-3.0-or-later
// Maps that once broke the Qt drawing surface, and the drawing harness's seed corpus, through the
// property the Qt drawing fuzz harness checks (tests/fuzz/QtDrawingProperty.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/AppTestSupport.h"
#include "tests/fuzz/QtDrawingProperty.h"

namespace {

namespace fs = std::filesystem;

// Every zoom and window origin the first byte can choose.
constexpr int kChoices = 24;

void ExpectDrawnWithEveryChoice(const std::string& map)
{
    EnsureTestApplication();
    for (int choice = 0; choice < kChoices; ++choice) {
        const reader_properties::Failure failure =
            qt_drawing_properties::QtMapDrawing(std::string(1, static_cast<char>(choice)) + map);
        EXPECT_FALSE(failure) << choice << ": " << *failure;
    }
}

TEST(QtDrawingRegression, ASymbolSpanningMoreThanAnIntOfPixelsIsDrawn)
{
    // Its width overflowed the surface's int rectangles when its title and picture were drawn.
    ExpectDrawnWithEveryChoice("network_symbol:-3e9,0,50,50,t,1,0,143;\r\n");
    ExpectDrawnWithEveryChoice("network_symbol:-3e9,-3e9,3e9,3e9,a title of several words,1,0,139;\r\n");
    ExpectDrawnWithEveryChoice("network_symbol:0,0,3e9,50,t,1,0,7;\r\n");
}

TEST(QtDrawingRegression, APaperAsLargeAsAnIntIsDrawn)
{
    ExpectDrawnWithEveryChoice("paper:2147483647,2147483647;\r\nnetwork_symbol:2147483000,0,2147483640,60,t,1,0,140;\r\n");
}

TEST(QtDrawingRegression, EverySeedOfTheDrawingCorpusIsDrawn)
{
    EnsureTestApplication();
    const fs::path corpus = fs::path(TARNWICK_SOURCE_DIR) / "tests/fuzz/corpus/MapDrawing";
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const reader_properties::Failure failure = qt_drawing_properties::QtMapDrawing(bytes.str());
        EXPECT_FALSE(failure) << entry.path() << ": " << *failure;
    }
}

}
