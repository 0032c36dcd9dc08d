// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "model/DiagramConstants.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/RecordingDC.h"

namespace {

class SymbolDrawing : public testing::Test {
protected:
    void SetUp() override { system.AddPicture(SYMBOL_SERVER); }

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

    EXPECT_EQ(Only("DrawPicture").args, (std::vector<int>{SYMBOL_SERVER, 10, 20, 42, 52}));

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
    std::vector<int> picture;  // left, top, right, bottom
    std::vector<int> band;     // left, top, right, bottom
    int fontHeight;
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << "zoom " << c.zoom; }

class SymbolDrawingAtZoom : public SymbolDrawing, public testing::WithParamInterface<ZoomCase> {};

TEST_P(SymbolDrawingAtZoom, BandAndFontScaleWithTheZoom)
{
    symbol.SetBounds(10, 20, 74, 108);
    symbol.PaintScaled(&dc, GetParam().zoom);
    std::vector<int> picture = Only("DrawPicture").args;
    EXPECT_EQ(std::vector<int>(picture.begin() + 1, picture.end()), GetParam().picture);
    const RecordedCall& text = Only("DrawText");
    EXPECT_EQ(std::vector<int>(text.args.begin(), text.args.begin() + 4), GetParam().band);
    EXPECT_EQ(text.font.height, -GetParam().fontHeight);
}

INSTANTIATE_TEST_SUITE_P(Zooms, SymbolDrawingAtZoom,
                         testing::Values(ZoomCase{1.0, {10, 20, 74, 96}, {10, 96, 74, 108}, 10},
                                         ZoomCase{2.0, {20, 40, 148, 192}, {20, 192, 148, 216}, 20},
                                         ZoomCase{0.5, {5, 10, 37, 48}, {5, 48, 37, 54}, 5},
                                         ZoomCase{1.25, {13, 25, 93, 120}, {13, 120, 93, 135}, 13}));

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

    EXPECT_EQ(dc.Count("DrawPicture"), 0);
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
    EXPECT_EQ(Only("DrawPicture").args[1], kMin);
    EXPECT_EQ(Only("DrawPicture").args[3], kMax);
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
        EXPECT_EQ(dc.Count("DrawPicture"), 1) << "zoom " << c.zoom;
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

// Every kind has its own picture number, the six of the original and the eight after them, and
// each is asked of the surface by that number; one the application has no picture for is drawn as
// the placeholder.
TEST_F(SymbolDrawing, EveryKindAsksForItsOwnPicture)
{
    const int kinds[] = {SYMBOL_MODEM,   SYMBOL_CLIENT,   SYMBOL_HUB,      SYMBOL_INTERNET,
                         SYMBOL_PRINTER, SYMBOL_SERVER,   SYMBOL_ROUTER,   SYMBOL_SWITCH,
                         SYMBOL_FIREWALL, SYMBOL_WIRELESS_ACCESS_POINT, SYMBOL_STORAGE, SYMBOL_LAPTOP,
                         SYMBOL_IP_PHONE, SYMBOL_VIRTUAL_MACHINE};
    EXPECT_EQ(std::vector<int>(std::begin(kinds), std::end(kinds)),
              (std::vector<int>{138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151}));
    for (int kind : kinds) {
        system.AddPicture(static_cast<UINT>(kind));
        CNetworkSymbol device(kind);
        device.SetBounds(0, 0, 32, 44);
        dc.Clear();
        device.PaintScaled(&dc, 1.0);
        EXPECT_EQ(Only("DrawPicture").args, (std::vector<int>{kind, 0, 0, 32, 32})) << kind;
        EXPECT_EQ(dc.Count("FillSolidRect"), 0) << kind;
    }
    CNetworkSymbol unknown(152);
    unknown.SetBounds(0, 0, 32, 44);
    dc.Clear();
    unknown.PaintScaled(&dc, 1.0);
    EXPECT_EQ(dc.Count("DrawPicture"), 0);
    EXPECT_EQ(Only("FillSolidRect").args, (std::vector<int>{0, 0, 32, 32}));
}

// On a map, a title is drawn in full by default: one line in a frame centred on the symbol, from
// the top of the band, wide enough for any 16 bytes of the face: 16 x (10 x 1.1 + 1) / 2 + 4 = 100
// pixels to each side of the centre at 116, and twice the character height high.
class FullTitles : public SymbolDrawing {
protected:
    FullTitles()
    {
        auto owned = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
        onMap = owned.get();
        map.Add(std::move(owned));
        onMap->SetBounds(100, 20, 132, 64);
        onMap->SetTitle("Accounting PC 17");
    }

    CNetworkEntityContainer map;
    CNetworkSymbol* onMap = nullptr;
};

TEST_F(FullTitles, TitleIsOneLineCentredUnderTheSymbolAsWideAsItNeeds)
{
    ASSERT_TRUE(map.HasFullTitles());
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(230, 230, 230));
    onMap->PaintScaled(&dc, 1.0);
    const RecordedCall& text = Only("DrawText");
    EXPECT_EQ(text.text, "Accounting PC 17");
    EXPECT_EQ(text.args, (std::vector<int>{16, 52, 216, 72, static_cast<int>(DT_CENTER | DT_SINGLELINE | DT_NOPREFIX)}));
    // On the surface's background, the paper's colour, with the picture above as always.
    EXPECT_EQ(text.bkColor, RGB(230, 230, 230));
    EXPECT_EQ(text.textColor, RGB(1, 2, 3));
    EXPECT_EQ(Only("DrawPicture").args, (std::vector<int>{SYMBOL_SERVER, 100, 20, 132, 52}));
    // Painting takes the title's frame as drawn; hit-testing keeps the symbol's own rectangle.
    EXPECT_EQ(onMap->GetPaintedRect(1.0), CRect(16, 20, 216, 64));
    EXPECT_EQ(onMap->HitTest(CPoint(20, 60)), HIT_NONE);
    EXPECT_EQ(onMap->HitTest(CPoint(110, 60)), HIT_BODY);
}

TEST_F(FullTitles, AtZoomTwoTheFrameDoublesAndASelectedTitleIsWhiteOnGrey)
{
    // 16 x (20 x 1.1 + 1) / 2 + 4 = 188 pixels to each side of the centre at 232.
    onMap->Select(true);
    onMap->PaintScaled(&dc, 2.0);
    const RecordedCall& text = Only("DrawText");
    EXPECT_EQ(std::vector<int>(text.args.begin(), text.args.begin() + 4), (std::vector<int>{44, 104, 420, 144}));
    EXPECT_EQ(text.font.height, -20);
    EXPECT_EQ(text.textColor, RGB(255, 255, 255));
    EXPECT_EQ(text.bkColor, RGB(128, 128, 128));
}

TEST_F(FullTitles, WithBandTitlesTheTitleIsWrappedInTheBandAsBefore)
{
    map.SetFullTitles(false);
    onMap->PaintScaled(&dc, 1.0);
    EXPECT_EQ(Only("DrawText").args,
              (std::vector<int>{100, 52, 132, 64, static_cast<int>(DT_CENTER | DT_WORDBREAK | DT_NOPREFIX)}));
    EXPECT_EQ(onMap->GetPaintedRect(1.0), CRect(100, 20, 132, 64));
}

TEST_F(FullTitles, TitlesBelowOnePixelStayUndrawnAndTakeNoRoom)
{
    onMap->PaintScaled(&dc, 0.04);
    EXPECT_EQ(dc.Count("DrawText"), 0);
    EXPECT_EQ(onMap->GetPaintedRect(0.04), CRect(4, 1, 5, 3));
}
