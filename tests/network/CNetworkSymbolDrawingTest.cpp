// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "tests/support/FakeBitmapImage.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/RecordingDC.h"

namespace {

class SymbolDrawing : public testing::Test {
protected:
    void SetUp() override { system.AddBitmap(SYMBOL_SERVER); }

    const RecordedCall& Only(const std::string& op)
    {
        calls = dc.CallsOf(op);
        EXPECT_EQ(calls.size(), 1u) << dc.ToString();
        return calls.at(0);
    }

    FakeWindowSystem system;
    RecordingDC dc;
    CNetworkSymbol symbol{SYMBOL_SERVER};
    std::vector<RecordedCall> calls;
};

}

TEST_F(SymbolDrawing, PictureFillsTheRectangleAboveTheTitleBand)
{
    symbol.SetBounds(10, 20, 42, 64);
    symbol.PaintScaled(&dc, 1.0);

    const RecordedCall& blit = Only("StretchBlt");
    EXPECT_EQ(blit.args, (std::vector<int>{10, 20, 32, 32, 0, 0, 32, 32, static_cast<int>(SRCCOPY)}));
    auto* picture = dynamic_cast<const FakeBitmapImage*>(blit.image);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->ResourceId(), static_cast<UINT>(SYMBOL_SERVER));
    EXPECT_NE(blit.source, 0);

    const RecordedCall& text = Only("DrawText");
    EXPECT_EQ(text.text, "title");
    EXPECT_EQ(text.args, (std::vector<int>{10, 52, 42, 64, static_cast<int>(DT_CENTER | DT_WORDBREAK | DT_NOPREFIX)}));
    EXPECT_EQ(text.font.height, -10);
    EXPECT_EQ(text.font.faceName, "Arial");
    EXPECT_EQ(text.font.weight, FW_NORMAL);
    EXPECT_EQ(text.font.charSet, ANSI_CHARSET);
}

struct ZoomCase {
    double zoom;
    std::vector<int> picture;  // x, y, width, height
    std::vector<int> band;     // left, top, right, bottom
    int fontHeight;
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << "zoom " << c.zoom; }

class SymbolDrawingAtZoom : public SymbolDrawing, public testing::WithParamInterface<ZoomCase> {};

TEST_P(SymbolDrawingAtZoom, BandAndFontScaleWithTheZoom)
{
    symbol.SetBounds(10, 20, 74, 108);
    symbol.PaintScaled(&dc, GetParam().zoom);
    std::vector<int> blit = Only("StretchBlt").args;
    EXPECT_EQ(std::vector<int>(blit.begin(), blit.begin() + 4), GetParam().picture);
    const RecordedCall& text = Only("DrawText");
    EXPECT_EQ(std::vector<int>(text.args.begin(), text.args.begin() + 4), GetParam().band);
    EXPECT_EQ(text.font.height, -GetParam().fontHeight);
}

INSTANTIATE_TEST_SUITE_P(Zooms, SymbolDrawingAtZoom,
                         testing::Values(ZoomCase{1.0, {10, 20, 64, 76}, {10, 96, 74, 108}, 10},
                                         ZoomCase{2.0, {20, 40, 128, 152}, {20, 192, 148, 216}, 20},
                                         ZoomCase{0.5, {5, 10, 32, 38}, {5, 48, 37, 54}, 5},
                                         ZoomCase{1.25, {13, 25, 80, 95}, {13, 120, 93, 135}, 13}));

TEST_F(SymbolDrawing, SelectedTitleIsWhiteOnGreyAndTheColoursAreRestored)
{
    symbol.SetBounds(0, 0, 32, 44);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(4, 5, 6));
    symbol.Select(true);
    symbol.PaintScaled(&dc, 1.0);

    const RecordedCall& text = Only("DrawText");
    EXPECT_EQ(text.textColor, RGB(255, 255, 255));
    EXPECT_EQ(text.bkColor, RGB(128, 128, 128));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));
    EXPECT_TRUE(dc.GetCurrentFont().isDefaultGuiFont);
    // The handles are drawn over the symbol, with the 6 x 6 size.
    std::vector<RecordedCall> handles = dc.CallsOf("Rectangle");
    ASSERT_EQ(handles.size(), 8u);
    EXPECT_EQ(handles[0].args, (std::vector<int>{-3, -3, 3, 3}));
}

TEST_F(SymbolDrawing, UnselectedTitleKeepsTheSurfaceColours)
{
    symbol.SetBounds(0, 0, 32, 44);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(4, 5, 6));
    symbol.PaintScaled(&dc, 1.0);
    const RecordedCall& text = Only("DrawText");
    EXPECT_EQ(text.textColor, RGB(1, 2, 3));
    EXPECT_EQ(text.bkColor, RGB(4, 5, 6));
    EXPECT_EQ(dc.Count("Rectangle"), 0);
}

TEST_F(SymbolDrawing, TitleIsHandedOverWholeWithItsAmpersand)
{
    symbol.SetBounds(0, 0, 32, 44);
    symbol.SetTitle("R&D file server number two");
    symbol.PaintScaled(&dc, 1.0);
    EXPECT_EQ(Only("DrawText").text, "R&D file server number two");
}

TEST_F(SymbolDrawing, PictureWithoutAResourceDrawsAGreyQuestionMarkAndStillTheTitle)
{
    CNetworkSymbol unknown(0);
    unknown.SetBounds(10, 20, 42, 64);
    dc.SetBkColor(RGB(4, 5, 6));
    unknown.PaintScaled(&dc, 1.0);

    EXPECT_EQ(dc.Count("StretchBlt"), 0);
    const RecordedCall& fill = Only("FillSolidRect");
    EXPECT_EQ(fill.args, (std::vector<int>{10, 20, 42, 52}));
    std::vector<RecordedCall> texts = dc.CallsOf("DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "?");
    EXPECT_EQ(texts[0].font.height, -24);
    EXPECT_EQ(std::vector<int>(texts[0].args.begin(), texts[0].args.begin() + 4), (std::vector<int>{10, 20, 42, 52}));
    EXPECT_EQ(texts[1].text, "title");
    EXPECT_EQ(texts[1].bkColor, RGB(4, 5, 6));
}

TEST_F(SymbolDrawing, SymbolsAtTheEndsOfTheIntRangeDrawClamped)
{
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    symbol.SetBounds(-3e9, -3e9, 3e9, 3e9);
    symbol.PaintScaled(&dc, 1.0);
    EXPECT_EQ(Only("StretchBlt").args[2], kMax);
    EXPECT_EQ(Only("DrawText").args[1], kMax - 12);

    CNetworkSymbol farAway(0);
    farAway.SetBounds(-3e9, -3e9, -3e9 + 32, -3e9 + 44);
    dc.Clear();
    farAway.PaintScaled(&dc, 2.0);
    EXPECT_EQ(Only("DrawText").args[1], kMin);
}

// The title's character height is 10 x zoom, rounded: below half a unit it is no pixel, and the
// title draws nothing, whatever height its band has.
TEST_F(SymbolDrawing, TitlesWhoseFontRoundsToNoPixelAreNotDrawn)
{
    struct Case {
        double zoom;
        int texts;
        int fontHeight;  // when drawn
        int bandTop;     // when drawn; the symbol's bottom at 1000 paper units
    };
    symbol.SetBounds(0, 956, 32, 1000);
    for (const Case c : {Case{0.04, 0, 0, 0}, Case{0.049, 0, 0, 0}, Case{0.05, 1, 1, 49}, Case{0.1, 1, 1, 99},
                         Case{0.15, 1, 2, 148}, Case{0.4, 1, 4, 395}}) {
        dc.Clear();
        symbol.PaintScaled(&dc, c.zoom);
        const std::vector<RecordedCall> texts = dc.CallsOf("DrawText");
        ASSERT_EQ(static_cast<int>(texts.size()), c.texts) << "zoom " << c.zoom;
        EXPECT_EQ(dc.Count("StretchBlt"), 1) << "zoom " << c.zoom;
        if (c.texts == 0)
            continue;
        EXPECT_EQ(texts[0].font.height, -c.fontHeight) << "zoom " << c.zoom;
        EXPECT_EQ(texts[0].args[1], c.bandTop) << "zoom " << c.zoom;
    }
}

// Printing a selected symbol from a picture thread draws it as an unselected one at the zoom,
// and leaves the symbol as it was: still selected, its stored zoom untouched.
TEST_F(SymbolDrawing, PrintScaledDrawsTheUnselectedSymbolAndChangesNothing)
{
    symbol.SetBounds(10, 20, 74, 108);
    symbol.PaintScaled(&dc, 1.0);
    const std::string unselected = dc.ToString();
    symbol.Select(true);
    symbol.SetZoom(3.0);
    const std::uint64_t revision = symbol.GetRevision();
    RecordingDC printed;
    symbol.PrintScaled(&printed, 1.0);
    EXPECT_EQ(printed.ToString(), unselected);
    EXPECT_EQ(printed.Count("Rectangle"), 0);
    EXPECT_TRUE(symbol.IsSelected());
    EXPECT_EQ(symbol.GetZoom(), 3.0);
    EXPECT_EQ(symbol.GetRevision(), revision);
}
