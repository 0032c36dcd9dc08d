// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels of a small map of overlapping symbols as the canvas paints it on an image: the
// surface writes most of them itself, and must leave exactly what Qt's painter leaves, which still
// draws them for a clipped painter (a print preview's); and what is drawn later stays on top.

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/EntityGeometry.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "platform/WindowConstants.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/paint/QtPicture.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/FakeWindowSystem.h"

namespace {

constexpr QRgb kBlue = 0xff00008b;
constexpr QRgb kYellow = 0xffffff00;

// Two plain halves, so that which picture lies on top shows; a disc whose edge is partly covered
// pixels at every size, laid over what is under it.
class PictureSystem : public FakeWindowSystem {
public:
    std::shared_ptr<const Picture> LoadPicture(UINT pictureId) override
    {
        if (pictureId == SYMBOL_SERVER)
            return split;
        return pictureId == SYMBOL_ROUTER ? disc : nullptr;
    }

    std::shared_ptr<const Picture> split = std::make_shared<QtPicture>(
        SYMBOL_SERVER, QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"
                                         "<rect width=\"16\" height=\"32\" fill=\"#00008b\"/>"
                                         "<rect x=\"16\" width=\"16\" height=\"32\" fill=\"#ffff00\"/></svg>"));
    std::shared_ptr<const Picture> disc = std::make_shared<QtPicture>(
        SYMBOL_ROUTER, QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"
                                         "<circle cx=\"16\" cy=\"16\" r=\"13\" fill=\"#c03030\" "
                                         "fill-opacity=\"0.7\"/></svg>"));
};

class CanvasPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        // Each overlaps the one before it; the titles are wider than their symbols and reach
        // under the pictures of their neighbours; a picture number without a picture.
        Add(0, 0, 40, 52, "the first title", SYMBOL_SERVER);
        Add(20, 10, 60, 62, "second", SYMBOL_SERVER);
        Add(50, 30, 90, 82, "a much longer third title", SYMBOL_ROUTER);
        Add(10, 60, 50, 112, "fourth & last", 999);
        Add(70, 5, 110, 57, "x", SYMBOL_ROUTER);
        Link(0, 2);
        Link(1, 3);
        Link(3, 4);
        Link(4, 0);
        map.GetAt(1)->Select(true);
        editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 140), nullptr, &map);
    }

    void Add(double left, double top, double right, double bottom, const std::string& title, int picture)
    {
        auto symbol = std::make_unique<CNetworkSymbol>(picture);
        symbol->SetBounds(left, top, right, bottom);
        symbol->SetTitle(title);
        map.Add(std::move(symbol));
    }

    void Link(int from, int to)
    {
        map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(from)->GetName(), map.GetAt(to)->GetName()));
    }

    // The canvas's drawing of the map at a zoom and window origin, through a painter that may be
    // clipped to the whole image.
    QImage Paint(double zoom, CPoint origin, bool clipped)
    {
        QImage image(160, 140, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(image.rect());
        editor.SetZoom(zoom);
        const CSize paper = editor.GetVirtualSize();
        QtDC dc(&painter);
        dc.SetWindowOrg(origin.x, origin.y);
        editor.Draw(&dc, CRect(0, 0, RoundToInt(paper.cx * zoom) + 1, RoundToInt(paper.cy * zoom) + 1));
        return image;
    }

    PictureSystem system;
    CNetworkEntityContainer map;
    CNetworkEditor editor;
};

TEST_F(CanvasPixels, TheSurfacesOwnPixelsAreThePaintersAtEveryZoom)
{
    // Titles of grey bars (0.25), of small and of plain text, at window origins of whole pixels.
    for (double zoom : {0.25, 0.5, 1.0, 1.5})
        for (CPoint origin : {CPoint(0, 0), CPoint(-7, -3), CPoint(25, 12)}) {
            // A second paint copies what the first laid out.
            for (int paint = 0; paint < 2; ++paint)
                EXPECT_EQ(Paint(zoom, origin, false), Paint(zoom, origin, true))
                    << "zoom " << zoom << " at " << origin.x << "," << origin.y;
        }
}

TEST_F(CanvasPixels, WhatIsDrawnLaterStaysOnTop)
{
    // At zoom 1 the first picture fills (0, 0) to (40, 40), blue left of x = 20 and yellow right
    // of it; the second fills (20, 10) to (60, 50), blue left of x = 40: where they overlap the
    // second, drawn later, shows its blue.
    const QImage whole = Paint(1.0, CPoint(0, 0), false);
    EXPECT_EQ(whole.pixel(10, 20), kBlue);
    EXPECT_EQ(whole.pixel(30, 5), kYellow);
    EXPECT_EQ(whole.pixel(30, 20), kBlue);

    // At zoom 0.25 the titles are grey bars, half way between black text and the paper's grey
    // (230, 230, 230). The first picture covers (0, 0) to (10, 10), and its title's bar stands in
    // its band below, from left of the symbol to under the second picture at (5, 3) to (15, 13),
    // drawn later: where they meet the bar is hidden.
    const QImage small = Paint(0.25, CPoint(0, 0), false);
    const QRgb bar = qRgb(115, 115, 115);
    int barRow = -1;
    for (int y = 10; y < 13 && barRow < 0; ++y)
        if (small.pixel(2, y) == bar)
            barRow = y;
    ASSERT_GE(barRow, 0) << "the first title's bar under its picture";
    EXPECT_EQ(small.pixel(0, barRow), bar);
    EXPECT_EQ(small.pixel(7, barRow), kBlue);
}

}
