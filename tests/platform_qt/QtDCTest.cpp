// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>

#include <climits>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/qt/paint/QtBitmapImage.h"
#include "platform/qt/paint/QtDC.h"
#include "tests/platform_qt/ImageProbe.h"

namespace {
// Draws on small surfaces through a QtDC and compares what is left there with GDI's rules for
// shapes, lines, text, fills and copies. Tests that read pixels keep the surface in an inner block
// or function, so it is destroyed before the image is read. InkBounds then gives the box of
// everything unlike the background, and PixelAt samples single colours. Tests of copying select a
// bitmap into a compatible memory surface, copy from it and put the old bitmap back. The table of
// huge shapes near the end repeats the pixel check with coordinates close to the limits of int.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

TEST(QtDC, RectangleCoversLeftTopUpToButNotIncludingRightBottom)
{
    QImage image = WhiteImage(20, 20);
    {
        QtDC dc(&image);
        // No pen is selected, so the black frame checked below comes from the surface's default
        // pen.
        dc.SelectObject(CBrush(kGrey));
        dc.Rectangle(0, 0, 10, 10);
    }
    // Right and bottom are exclusive: edges 0 and 10 cover pixels 0 to 9, with the frame on 0 and
    // 9 and the fill on 1 to 8.
    EXPECT_EQ(InkBounds(image, kWhite), QRect(0, 0, 10, 10));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(PixelAt(image, i, 0), kBlack) << i;
        EXPECT_EQ(PixelAt(image, i, 9), kBlack) << i;
        EXPECT_EQ(PixelAt(image, 0, i), kBlack) << i;
        EXPECT_EQ(PixelAt(image, 9, i), kBlack) << i;
    }
    EXPECT_EQ(PixelAt(image, 1, 1), kGrey);
    EXPECT_EQ(PixelAt(image, 8, 8), kGrey);
}

TEST(QtDC, RectangleFramedInItsFillColourCoversExactlyItsPixels)
{
    // The second origin shifts the shape by +3 and +4, so logical (2, 1) lands on device pixel (5,
    // 5). The size stays 9 - 2 = 7 by 13 - 1 = 12.
    for (const QPoint origin : {QPoint(0, 0), QPoint(-3, -4)}) {
        QImage image = WhiteImage(20, 20);
        {
            QtDC dc(&image);
            dc.SetWindowOrg(origin.x(), origin.y());
            dc.SelectStockObject(BLACK_PEN);
            dc.SelectStockObject(BLACK_BRUSH);
            dc.Rectangle(2, 1, 9, 13);
        }
        const QRect expected(2 - origin.x(), 1 - origin.y(), 7, 12);
        EXPECT_EQ(InkBounds(image, kWhite), expected);
        // The bounds alone would miss a gap between frame and fill, so every pixel inside is
        // checked as well.
        for (int y = expected.top(); y <= expected.bottom(); ++y)
            for (int x = expected.left(); x <= expected.right(); ++x)
                ASSERT_EQ(PixelAt(image, x, y), kBlack) << x << "," << y;
    }
}

TEST(QtDC, RectangleWithoutPenFillsTheSameArea)
{
    QImage image = WhiteImage(20, 20);
    {
        QtDC dc(&image);
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(12, 12, 2, 4);  // inverted edges
    }
    // The edges are put in order first: x from 2 up to 12 and y from 4 up to 12 give 10 x 8
    // pixels. Without a pen the fill itself has to reach the outer pixels that a frame would have
    // covered.
    EXPECT_EQ(InkBounds(image, kWhite), QRect(2, 4, 10, 8));
}

TEST(QtDC, EllipseStaysInsideRightAndBottom)
{
    QImage image = WhiteImage(40, 40);
    {
        QtDC dc(&image);
        dc.SelectObject(CBrush(kGrey));
        dc.Ellipse(4, 6, 36, 30);
    }
    // Edges 4 to 36 and 6 to 30 give 32 x 24 pixels, so the curve touches all four sides of its
    // box without reaching column 36 or row 30.
    EXPECT_EQ(InkBounds(image, kWhite), QRect(4, 6, 32, 24));
    EXPECT_EQ(PixelAt(image, 20, 18), kGrey);
}

// One line, the pixels it must set, and the end point it must leave white. The drawn points are
// the first and last pixels, so a line that is one pixel short at either end fails too.
struct LineCase {
    CPoint from, to;
    std::vector<CPoint> drawn;
    CPoint missing;
};

TEST(QtDC, LineToLeavesOutItsEndPoint)
{
    // The same row is drawn in both directions because the pixel left out depends on the
    // direction: from 2 to 12 it is 12, from 12 to 2 it is 2.
    const LineCase cases[] = {
        {{2, 5}, {12, 5}, {{2, 5}, {11, 5}}, {12, 5}},
        {{12, 5}, {2, 5}, {{12, 5}, {3, 5}}, {2, 5}},
        {{4, 1}, {4, 15}, {{4, 1}, {4, 14}}, {4, 15}},
        {{1, 1}, {9, 9}, {{1, 1}, {8, 8}}, {9, 9}},
    };
    for (const LineCase& c : cases) {
        QImage image = WhiteImage(20, 20);
        {
            QtDC dc(&image);
            dc.MoveTo(c.from);
            dc.LineTo(c.to);
            // The position moves to the end point although that pixel is not drawn; a following
            // LineTo starts there and sets it.
            EXPECT_EQ(dc.GetCurrentPosition(), c.to);
        }
        for (CPoint p : c.drawn)
            EXPECT_EQ(PixelAt(image, p.x, p.y), kBlack) << p.x << "," << p.y;
        EXPECT_EQ(PixelAt(image, c.missing.x, c.missing.y), kWhite) << "end point of " << c.to.x << "," << c.to.y;
    }
}

// Lines drawn at once leave the pixels that drawing them one by one leaves, clipped at every edge
// and under a window origin, and the pen and brush of the shapes drawn after them still hold.
TEST(QtDC, LinesDrawnAtOnceMatchLinesDrawnOneByOne)
{
    // With the origin at (6, 2) the 40 x 30 image shows x 6 to 45 and y 2 to 31. Several lines
    // leave that area, one has no length, and the last runs along the bottom row and out past the
    // right edge.
    const std::vector<std::pair<CPoint, CPoint>> lines = {
        {{12, 8}, {30, 8}},   {{30, 12}, {12, 12}}, {{14, 4}, {14, 30}}, {{20, 30}, {20, 4}},
        {{12, 5}, {40, 25}},  {{40, 6}, {13, 27}},  {{18, 3}, {21, 33}}, {{25, 25}, {25, 25}},
        {{-20, 2}, {70, 40}}, {{5, -10}, {60, 50}}, {{50, 1}, {8, 19}},  {{7, 31}, {55, 31}},
    };
    // Paints the same scene either way: a rectangle, the lines, then another rectangle. Only the
    // way the lines are drawn differs, so any difference between the two images comes from
    // DrawLines.
    const auto paint = [&](int penStyle, bool atOnce) {
        QImage image = WhiteImage(40, 30);
        QtDC dc(&image);
        dc.SetWindowOrg(6, 2);
        dc.SelectObject(CBrush(RGB(0, 0, 200)));
        dc.Rectangle(7, 3, 12, 9);
        dc.SelectObject(CPen(penStyle, 1, RGB(200, 0, 0)));
        if (atOnce)
            dc.DrawLines(lines);
        else
            for (const auto& [from, to] : lines) {
                dc.MoveTo(from);
                dc.LineTo(to);
            }
        // Drawing at once must also leave the current position at the end of the last line, as the
        // final LineTo does, even though that point is off the image.
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(55, 31));
        // Uses the pen and brush selected before the lines, so it comes out differently if
        // DrawLines leaves other ones in force.
        dc.Rectangle(30, 20, 38, 28);
        return image;
    };
    for (int penStyle : {PS_SOLID, PS_DOT}) {
        const QImage oneByOne = paint(penStyle, false);
        EXPECT_EQ(paint(penStyle, true), oneByOne) << "pen style " << penStyle;
        // Rules out two blank images passing as equal.
        EXPECT_NE(oneByOne, WhiteImage(40, 30));
    }
}

TEST(QtDC, WidthZeroAndOnePensDrawOnePixel)
{
    // Width 0 means the thinnest line, not an invisible one, so it must give the same single row
    // as width 1.
    for (int width : {0, 1}) {
        QImage image = WhiteImage(20, 20);
        {
            QtDC dc(&image);
            dc.SelectObject(CPen(PS_SOLID, width, kBlack));
            dc.MoveTo(0, 10);
            dc.LineTo(20, 10);
        }
        EXPECT_EQ(InkBounds(image, kWhite), QRect(0, 10, 20, 1)) << "width " << width;
    }
}

TEST(QtDC, FocusRectDrawnTwiceRestoresThePixels)
{
    QImage image = WhiteImage(40, 40);
    {
        QPainter painter(&image);
        // The frame crosses from white onto this colour, so restoring it is tested on two
        // backgrounds.
        painter.fillRect(QRect(10, 10, 20, 20), QColor(30, 140, 200));
    }
    const QImage before = image.copy();
    {
        QtDC dc(&image);
        dc.DrawFocusRect(CRect(5, 5, 25, 25));
    }
    // The first frame must change something, or the final comparison would hold for a call that
    // draws nothing.
    EXPECT_NE(image, before);
    // Top and left at 5 come from the frame; right and bottom at 29 come from the coloured square,
    // which is 10 + 20 - 1.
    EXPECT_EQ(InkBounds(image, kWhite).united(QRect(10, 10, 20, 20)), QRect(5, 5, 25, 25));
    {
        // The second frame is drawn through a new surface, so undoing the first can rely only on
        // the pixels in the image, not on anything the first surface remembered.
        QtDC dc(&image);
        dc.DrawFocusRect(CRect(5, 5, 25, 25));
    }
    EXPECT_EQ(image, before);
}

TEST(QtDC, FillSolidRectBecomesTheTextBackground)
{
    QImage image = WhiteImage(120, 40);
    const COLORREF paper = RGB(230, 230, 230);
    {
        QtDC dc(&image);
        dc.FillSolidRect(CRect(0, 0, 120, 40), paper);
        // FillSolidRect leaves its colour behind as the background colour, as in MFC. Text drawn
        // next would blend into the fill, so red is set to make its box visible.
        EXPECT_EQ(dc.GetBkColor(), paper);
        dc.SetBkColor(RGB(255, 0, 0));
        dc.DrawText("Mm", CRect(0, 0, 120, 40), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    // Collects the pixels of pure red, which form the box behind the glyphs; blended glyph edges
    // have other colours and are skipped.
    QRect red;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (PixelAt(image, x, y) == RGB(255, 0, 0))
                red |= QRect(x, y, 1, 1);
    ASSERT_FALSE(red.isEmpty()) << "no opaque background behind the text";
    EXPECT_EQ(red.top(), 0);
    EXPECT_LT(red.width(), 60) << "the background covers the text line, not the whole rectangle";
    EXPECT_EQ(PixelAt(image, 0, 0), paper);
    EXPECT_EQ(PixelAt(image, 119, 0), paper);
}

TEST(QtDC, TextIsCentredInItsBandAndClippedToIt)
{
    QImage image = WhiteImage(200, 100);
    const CRect band(50, 40, 150, 52);
    {
        QtDC dc(&image);
        // A negative height asks for the character height, so this is a 10 pixel font in a band of
        // 12 rows. The long title wraps, and its further lines must be cut off at the band.
        CFont font;
        font.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
        dc.SelectObject(font);
        dc.SetBkColor(kGrey);
        dc.SetTextColor(kWhite);
        dc.DrawText("Web server with a title much too long for one band", band,
                    DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    // The text is white like the paper, so what counts as ink here is its grey background. It has
    // to begin on the band's first row and stay inside the band.
    QRect ink = InkBounds(image, kWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(50, 40, 100, 12).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                      << ink.height();
    EXPECT_EQ(ink.top(), 40);

    QImage centred = WhiteImage(200, 20);
    {
        QtDC dc(&centred);
        dc.SetBkColor(kBlack);
        dc.DrawText("x&y", CRect(0, 0, 200, 20), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    QRect line = InkBounds(centred, kWhite);
    ASSERT_FALSE(line.isEmpty());
    // For a centred box left + right + 1 equals the width of 200, as in 90 + 109 + 1. An odd box
    // width cannot be split evenly and may be off by one.
    EXPECT_LE(std::abs(line.left() + line.right() + 1 - 200), 1) << "not centred: " << line.left() << ".."
                                                                 << line.right();
}

// Titles of 1 to 3 pixels are a one-pixel bar, grey half way between the text's black and the
// yellow background, about as wide as the text; from 4 pixels up they are glyphs on their box of
// the background colour.
TEST(QtDC, TextOfOneToThreePixelsIsAGreyBar)
{
    struct Case {
        int pixels;
        bool bar;
    };
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}, Case{6, false}}) {
        QImage image = WhiteImage(200, 20);
        int height = 0;
        {
            QtDC dc(&image);
            dc.SetBkColor(kYellow);
            CFont font;
            font.CreateFont(-c.pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
            dc.SelectObject(font);
            // The height returned is compared below with the box really drawn, and it has to be
            // positive even when the text is only a bar.
            height = dc.DrawText("host-1234 gateway", CRect(0, 5, 200, 20), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        }
        const QRect drawn = InkBounds(image, kWhite);
        // Gathers all colours within the drawn bounds. A bar must give exactly one, so neither
        // background nor blended pixels may appear in it.
        std::set<COLORREF> colours;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                colours.insert(PixelAt(image, x, y));
        EXPECT_GT(height, 0) << c.pixels << " pixels";
        EXPECT_GE(drawn.top(), 5) << c.pixels << " pixels";
        if (c.bar) {
            EXPECT_EQ(drawn.height(), 1) << c.pixels << " pixels";
            EXPECT_EQ(colours, std::set<COLORREF>{RGB(127, 127, 0)}) << c.pixels << " pixels";
            // "host-1234 gateway" is 17 characters of about half the character height each.
            EXPECT_GE(drawn.width(), 17 * c.pixels / 3) << c.pixels << " pixels";
            EXPECT_LE(drawn.width(), 17 * c.pixels) << c.pixels << " pixels";
            // QRect rounds its centre down, so a bar from 95 to 104 in the 200 pixel image gives
            // 99.
            EXPECT_EQ(drawn.center().x(), 99) << c.pixels << " pixels";
        } else {
            EXPECT_EQ(drawn.top(), 5) << c.pixels << " pixels";
            EXPECT_EQ(drawn.height(), height) << c.pixels << " pixels";
            EXPECT_TRUE(colours.count(kYellow)) << c.pixels << " pixels";
            // Yellow and the text colour alone would make two; more than three shows that the
            // glyph edges are blended.
            EXPECT_GT(colours.size(), 3u) << c.pixels << " pixels";
        }
    }
    // A bar wider than its band is cut at the band, as glyphs are: a 20 x 2 band at (90, 5).
    QImage image = WhiteImage(200, 20);
    {
        QtDC dc(&image);
        CFont font;
        font.CreateFont(-2, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
        dc.SelectObject(font);
        dc.DrawText("a title much wider than its band", CRect(90, 5, 110, 7), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    const QRect drawn = InkBounds(image, kWhite);
    EXPECT_EQ(drawn.left(), 90);
    EXPECT_EQ(drawn.width(), 20);
    EXPECT_EQ(drawn.height(), 1);
    EXPECT_GE(drawn.top(), 5);
    EXPECT_LT(drawn.top(), 7);
}

TEST(QtDC, AmpersandIsShownLiterallyWithNoPrefix)
{
    // Measures the text by its background box: black on white paper, the whole box counts as ink,
    // including the space around the glyphs.
    const auto width = [](const CString& text, UINT format) {
        QImage image = WhiteImage(200, 20);
        {
            QtDC dc(&image);
            dc.SetBkColor(kBlack);
            dc.DrawText(text, CRect(0, 0, 200, 20), format);
        }
        return InkBounds(image, kWhite).width();
    };
    EXPECT_GT(width("&x", DT_LEFT | DT_NOPREFIX), width("x", DT_LEFT | DT_NOPREFIX));
    // Without DT_NOPREFIX the ampersand only marks the next letter for underlining and takes no
    // room of its own.
    EXPECT_EQ(width("&x", DT_LEFT), width("x", DT_LEFT));
}

TEST(QtDC, StretchBltScalesAPictureOntoALargerRectangle)
{
    // Red at the top left, blue at the bottom right and white elsewhere, so a flipped or shifted
    // copy shows in the samples below.
    QImage picture = WhiteImage(32, 32);
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 16, 16), Qt::red);
        painter.fillRect(QRect(16, 16, 16, 16), Qt::blue);
    }
    CBitmap bitmap(std::make_shared<QtBitmapImage>(picture));
    QImage target = WhiteImage(120, 120);
    {
        QtDC dc(&target);
        std::unique_ptr<CDC> memory = dc.CreateCompatibleDC();
        // Selecting hands back the bitmap held before. It is selected again before the memory
        // surface is destroyed.
        CBitmap old = memory->SelectObject(bitmap);
        EXPECT_TRUE(dc.StretchBlt(10, 10, 96, 96, memory.get(), 0, 0, 32, 32, SRCCOPY));
        memory->SelectObject(old);
    }
    EXPECT_EQ(InkBounds(target, kWhite), QRect(10, 10, 96, 96));
    EXPECT_EQ(PixelAt(target, 10, 10), RGB(255, 0, 0));
    // 32 to 96 is a factor of 3, so the colours meet at 10 + 16 * 3 = 58. Pixels 57 and 58 must be
    // pure red and pure blue, which a smoothing scale would mix.
    EXPECT_EQ(PixelAt(target, 57, 57), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(target, 58, 58), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(target, 105, 105), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(target, 105, 10), kWhite);
}

TEST(QtDC, OffScreenBitmapIsCopiedWithTheWindowOrigin)
{
    QImage window = WhiteImage(60, 40);
    {
        QtDC dc(&window);
        std::unique_ptr<CDC> memory = dc.CreateCompatibleDC();
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 60, 40));
        CBitmap old = memory->SelectObject(bitmap);
        // Filled before the origin moves, so (0, 0) is still the bitmap's corner and the fill
        // covers all of it.
        memory->FillSolidRect(CRect(0, 0, 60, 40), RGB(230, 230, 230));
        memory->SetWindowOrg(100, 200);
        memory->SelectStockObject(BLACK_BRUSH);
        memory->Rectangle(110, 205, 120, 215);
        // The source point is in the memory surface's logical coordinates: (100, 200) is the
        // bitmap's top left pixel. The rectangle at (110, 205) therefore arrives at (10, 5).
        EXPECT_TRUE(dc.BitBlt(0, 0, 60, 40, memory.get(), 100, 200, SRCCOPY));
        memory->SelectObject(old);
    }
    EXPECT_EQ(InkBounds(window, RGB(230, 230, 230)), QRect(10, 5, 10, 10));
}

// An off-screen bitmap filled whole, once or again, at any window origin, before or without any
// other drawing, shows what painting those fills would show; a fill of part of it keeps the
// bitmap's white around it.
TEST(QtDC, OffScreenBitmapsShowTheirFillsWhateverCoversThem)
{
    constexpr COLORREF kBlue = RGB(0, 0, 200);
    constexpr COLORREF kRed = RGB(200, 0, 0);
    struct Case {
        const char* what;
        std::function<void(CDC&)> draw;
        // At (2, 2), (7, 7), (25, 15) and (29, 10) of the 30 x 20 bitmap.
        std::vector<COLORREF> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](CDC&) {}, {kWhite, kWhite, kWhite, kWhite}},
        {"one fill", [](CDC& dc) { dc.FillSolidRect(CRect(-5, 0, 30, 25), kGrey); }, {kGrey, kGrey, kGrey, kGrey}},
        {"a fill over a fill, then a square",
         [](CDC& dc) {
             dc.FillSolidRect(CRect(0, 0, 30, 20), kGrey);
             dc.SetWindowOrg(5, 5);
             // With the origin at (5, 5) this again covers the whole bitmap, device (0, 0) to (30,
             // 20), and hides the grey. The red square after it lands on device pixels 5 to 9,
             // which holds the sample at (7, 7).
             dc.FillSolidRect(CRect(5, 5, 35, 25), kBlue);
             dc.FillSolidRect(CRect(10, 10, 15, 15), kRed);
         },
         {kBlue, kRed, kBlue, kBlue}},
        {"a fill of part", [](CDC& dc) { dc.FillSolidRect(CRect(0, 0, 10, 10), kBlue); },
         {kBlue, kBlue, kWhite, kWhite}},
        {"a fill of part inside a fill of the whole",
         [](CDC& dc) {
             dc.FillSolidRect(CRect(0, 0, 30, 20), kGrey);
             dc.SetWindowOrg(-3, -3);
             // The origin of (-3, -3) moves this to device columns 3 to 22 and rows 3 to 12, so
             // (2, 2) just misses it and stays grey.
             dc.FillSolidRect(CRect(0, 0, 20, 10), kBlue);
         },
         {kGrey, kBlue, kGrey, kGrey}},
        {"two fills of parts, then a square",
         [](CDC& dc) {
             dc.FillSolidRect(CRect(0, 0, 30, 20), kGrey);
             dc.FillSolidRect(CRect(0, 0, 10, 10), kBlue);
             dc.FillSolidRect(CRect(5, 5, 27, 20), kRed);
             // Lies on the red around (25, 15), while the red ends at column 26, so (29, 10) still
             // shows the first grey.
             dc.FillSolidRect(CRect(24, 14, 26, 16), kGrey);
         },
         {kBlue, kRed, kGrey, kGrey}},
        {"a fill short of the right edge", [](CDC& dc) { dc.FillSolidRect(CRect(0, 0, 29, 20), kBlue); },
         {kBlue, kBlue, kBlue, kWhite}},
    };
    for (const Case& c : cases) {
        QImage window = WhiteImage(30, 20);
        // Black is in none of the expected colours, so a copy that does nothing or covers only a
        // part shows up, even in the case that draws nothing and expects the bitmap's white.
        window.fill(Qt::black);
        {
            QtDC dc(&window);
            std::unique_ptr<CDC> memory = dc.CreateCompatibleDC();
            CBitmap bitmap;
            ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 30, 20));
            CBitmap old = memory->SelectObject(bitmap);
            c.draw(*memory);
            // Some cases leave a moved origin behind; without this reset the source point (0, 0)
            // would not be the bitmap's corner.
            memory->SetWindowOrg(0, 0);
            EXPECT_TRUE(dc.BitBlt(0, 0, 30, 20, memory.get(), 0, 0, SRCCOPY));
            memory->SelectObject(old);
        }
        EXPECT_EQ(PixelAt(window, 2, 2), c.expected[0]) << c.what;
        EXPECT_EQ(PixelAt(window, 7, 7), c.expected[1]) << c.what;
        EXPECT_EQ(PixelAt(window, 25, 15), c.expected[2]) << c.what;
        EXPECT_EQ(PixelAt(window, 29, 10), c.expected[3]) << c.what;
    }
}

TEST(QtDC, ClipBoxIsTheDeviceInLogicalCoordinates)
{
    QImage image = WhiteImage(60, 40);
    QtDC dc(&image);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 60, 40));
    std::unique_ptr<CDC> memory = dc.CreateCompatibleDC();
    EXPECT_TRUE(memory->GetClipBox().IsRectEmpty()) << "nothing can be drawn without a bitmap";
    memory->SelectObject(bitmap);
    memory->SetWindowOrg(100, 200);
    CRect box = memory->GetClipBox();
    CRect inside;
    // The intersection equals the device's rectangle only if the box contains all of it. The box
    // may be larger, but the width and height checks below leave room for just two extra pixels
    // each way.
    EXPECT_TRUE(inside.IntersectRect(box, CRect(100, 200, 160, 240)));
    EXPECT_EQ(inside, CRect(100, 200, 160, 240)) << "the box holds every device pixel";
    EXPECT_LE(box.Width(), 62);
    EXPECT_LE(box.Height(), 42);
}

TEST(QtDC, SurfacesReportTheirDevicesResolution)
{
    QImage image = WhiteImage(10, 10);
    // 23622 per metre is 599.9988 per inch, so the resolution has to be rounded; cutting off the
    // fraction would give 599.
    image.setDotsPerMeterX(23622);  // 600 per inch
    image.setDotsPerMeterY(23622);
    QtDC dc(&image);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.CreateCompatibleDC()->GetDeviceCaps(LOGPIXELSX), 600);
}

TEST(QtDC, AnEmptyBitmapCannotBeMade)
{
    QImage image = WhiteImage(10, 10);
    QtDC dc(&image);
    CBitmap bitmap;
    // A side of zero is refused with false; the height alone is not enough.
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&dc, 0, 30));
    std::unique_ptr<CDC> memory = dc.CreateCompatibleDC();
    EXPECT_FALSE(memory->Rectangle(0, 0, 5, 5)) << "a memory surface without a bitmap draws nothing";
}

TEST(QtDC, DottedAndDashedPensKeepThePlatformsPattern)
{
    // Run lengths in pixels for a pen of width 1. The pattern starts with its drawn part at the
    // line's first pixel.
    struct {
        int style;
        int on, off;
    } cases[] = {{PS_DOT, 3, 3}, {PS_DASH, 18, 6}};
    for (const auto& c : cases) {
        QImage image = WhiteImage(100, 3);
        {
            QtDC dc(&image);
            dc.SelectObject(CPen(c.style, 1, kBlack));
            dc.MoveTo(0, 1);
            dc.LineTo(100, 1);
        }
        // Two full periods are checked, to see that the pattern repeats: 12 pixels for dots and 48
        // for dashes. For a dot pen x = 0 to 2 is black, 3 to 5 white, and 6 black again.
        for (int x = 0; x < 2 * (c.on + c.off); ++x) {
            bool on = x % (c.on + c.off) < c.on;
            EXPECT_EQ(PixelAt(image, x, 1), on ? kBlack : kWhite) << "style " << c.style << " x " << x;
        }
    }
}

TEST(QtDC, PaintsOnPixmapsAndPagedDevicesWithTheirResolution)
{
    QPixmap pixmap(30, 30);
    pixmap.fill(Qt::white);
    {
        QtDC dc(&pixmap);
        dc.Rectangle(0, 0, 10, 10);
        dc.DrawFocusRect(CRect(12, 12, 28, 28));
        // The second frame removes the first on a pixmap too, which leaves only the rectangle as
        // ink.
        dc.DrawFocusRect(CRect(12, 12, 28, 28));
    }
    EXPECT_EQ(InkBounds(pixmap.toImage(), kWhite), QRect(0, 0, 10, 10));

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(300);
    {
        QtDC dc(&writer);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_TRUE(dc.Rectangle(100, 100, 400, 300));
        dc.SetBkColor(kGrey);
        EXPECT_GT(dc.DrawText("Printed title", CRect(100, 320, 600, 400), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX), 0);
        // There are no pixels to read back on a page, so this only has to run through.
        dc.DrawFocusRect(CRect(10, 10, 50, 50));
    }
    EXPECT_GT(pdf.size(), 0);
}
// Shapes far larger than an int's range of pixels, as a symbol far out on a zoomed paper gives:
// the device shows the part of each that lies on it, exactly as a shape of the device's size.
struct HugeShapeCase {
    // Also becomes the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    CPoint origin;  // the window origin
    std::function<void(CDC&)> draw;
    std::function<COLORREF(int x, int y)> expected;  // every pixel of the 40 x 20 image
};

// Prints the name, as the two functions in a case have no readable form.
void PrintTo(const HugeShapeCase& c, std::ostream* os) { *os << c.name; }

class QtDCHugeShape : public testing::TestWithParam<HugeShapeCase> {};

// Draws one case under its window origin and compares all 800 pixels with the case's own formula.
// The assertion stops at the first wrong pixel, so a misplaced shape does not give hundreds of
// messages.
TEST_P(QtDCHugeShape, ShowsThePartOnTheDevice)
{
    QImage image = WhiteImage(40, 20);
    {
        QtDC dc(&image);
        dc.SetWindowOrg(GetParam().origin.x, GetParam().origin.y);
        GetParam().draw(dc);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(PixelAt(image, x, y), GetParam().expected(x, y)) << x << "," << y;
}

// Top is included and bottom is not, like the shapes' own edges: a band from 5 to 10 colours rows
// 5 to 9.
COLORREF Band(int y, int top, int bottom, COLORREF inside) { return y >= top && y < bottom ? inside : kWhite; }

// One plain colour, so the visible part looks the same whichever piece of the scaled picture falls
// on the device.
CBitmap RedPicture()
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return CBitmap(std::make_shared<QtBitmapImage>(picture));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, QtDCHugeShape,
    testing::Values(
        HugeShapeCase{"FillAcrossEveryInt", {0, 0},
                      [](CDC& dc) { dc.FillSolidRect(CRect(INT_MIN, 5, INT_MAX, 10), kGrey); },
                      [](int, int y) { return Band(y, 5, 10, kGrey); }},
        HugeShapeCase{"RectangleFromTheFarLeft", {0, 0},
                      [](CDC& dc) {
                          dc.SelectObject(CBrush(kGrey));
                          // The right and bottom edges are exclusive, which puts the frame on
                          // column 29 and row 11.
                          dc.Rectangle(INT_MIN, 2, 30, 12);
                      },
                      // The frame's top, bottom and right side show; its left side is far away.
                      [](int x, int y) {
                          if (x >= 30 || y < 2 || y >= 12)
                              return kWhite;
                          return x == 29 || y == 2 || y == 11 ? kBlack : kGrey;
                      }},
        HugeShapeCase{"RectangleAroundEverything", {0, 0},
                      [](CDC& dc) {
                          dc.SelectObject(CBrush(kGrey));
                          dc.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
                      },
                      [](int, int) { return kGrey; }},
        HugeShapeCase{"RectangleAtTheFarEndOfTheInts", {INT_MAX - 40, 0},
                      [](CDC& dc) {
                          dc.SelectStockObject(NULL_PEN);
                          dc.SelectStockObject(BLACK_BRUSH);
                          // The right edge is INT_MAX - 10 - (INT_MAX - 40) = 30 on the device.
                          // The left edge minus the origin is about -4.1 billion, more than an int
                          // can hold.
                          dc.Rectangle(-2000000000, 4, INT_MAX - 10, 8);
                      },
                      [](int x, int y) { return x < 30 ? Band(y, 4, 8, kBlack) : kWhite; }},
        HugeShapeCase{"EllipseAroundEverything", {-20, -10},
                      [](CDC& dc) {
                          dc.SelectStockObject(NULL_PEN);
                          dc.SelectObject(CBrush(kGrey));
                          // The origin of (-20, -10) puts the centre in the middle of the image,
                          // and the outline is so far away that only fill shows.
                          dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
                      },
                      [](int, int) { return kGrey; }},
        HugeShapeCase{"FocusFrameAroundEverything", {0, 0},
                      [](CDC& dc) { dc.DrawFocusRect(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)); },
                      [](int, int) { return kWhite; }},
        HugeShapeCase{"PictureReachingPastTheLargestInt", {2147483000, 0},
                      [](CDC& dc) {
                          std::unique_ptr<CDC> memory = dc.CreateCompatibleDC();
                          CBitmap old = memory->SelectObject(RedPicture());
                          // 2147483000 + 2000 is past the largest int, 2147483647, so the right
                          // edge cannot be computed as an int. On the device the picture runs from
                          // 0 to 2000 and covers all 40 columns.
                          dc.StretchBlt(2147483000, 0, 2000, 10, memory.get(), 0, 0, 32, 32, SRCCOPY);
                          memory->SelectObject(old);
                      },
                      [](int, int y) { return Band(y, 0, 10, RGB(255, 0, 0)); }},
        // The text is centred on the middle of its box, a whole int's range away on the left.
        HugeShapeCase{"TitleCentredFarAway", {0, 0},
                      [](CDC& dc) {
                          // Black behind the text makes it visible if it is wrongly placed on the
                          // device. Its true centre is (INT_MIN + 50) / 2 = -1073741799.
                          dc.SetBkColor(kBlack);
                          dc.DrawText("title", CRect(INT_MIN, 0, 50, 20), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
                      },
                      [](int, int) { return kWhite; }}),
    [](const testing::TestParamInfo<HugeShapeCase>& info) { return std::string(info.param.name); });

TEST(QtDC, ATitleWiderThanAnIntIsCentredOnItsMiddle)
{
    // The box spans 4294967200 pixels around 0, which the window shows at x = 100.
    QImage image = WhiteImage(200, 20);
    {
        QtDC dc(&image);
        dc.SetWindowOrg(-100, 0);
        dc.SetBkColor(kBlack);
        // The width does not fit an int: 4294967200 would wrap to -96 in 32 bits and spoil the
        // centring.
        dc.DrawText("x&y", CRect(-2147483600, 0, 2147483600, 20), DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    QRect line = InkBounds(image, kWhite);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_LE(std::abs(line.left() + line.right() + 1 - 200), 1) << "not centred: " << line.left() << ".."
                                                                 << line.right();
}

}
