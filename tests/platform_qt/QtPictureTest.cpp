// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/qt/paint/QtDC.h"
#include "platform/qt/paint/QtPicture.h"
#include "platform/qt/paint/SvgDC.h"
#include "tests/platform_qt/ImageProbe.h"
#include "tests/support/FakeWindowSystem.h"

namespace {

constexpr UINT kDisc = 7;

// A dark disc on nothing, its edge a circle: at any size the edge runs through pixels, so a
// drawing rendered for its size has partly covered pixels along it at every scale.
const QByteArray kDiscSvg = QByteArrayLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<circle cx=\"16\" cy=\"16\" r=\"13\" fill=\"#202020\"/></svg>");

class DiscWindowSystem : public FakeWindowSystem {
public:
    std::shared_ptr<const Picture> LoadPicture(UINT pictureId) override
    {
        return pictureId == kDisc ? disc : nullptr;
    }

    std::shared_ptr<const QtPicture> disc = std::make_shared<QtPicture>(kDisc, kDiscSvg);
};

QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}


}

TEST(QtPicture, AnUnknownNumberDrawsNothingAndSaysSo)
{
    DiscWindowSystem system;
    QImage image = Filled(40, 40, Qt::red);
    {
        QtDC dc(&image);
        EXPECT_FALSE(dc.DrawPicture(kDisc + 1, CRect(0, 0, 40, 40)));
        EXPECT_TRUE(dc.DrawPicture(kDisc, CRect(10, 10, 10, 30)));
    }
    EXPECT_EQ(InkBounds(image, RGB(255, 0, 0)), QRect());
}

// On a red surface the corners of the disc's square stay red: the picture has no background.
TEST(QtPicture, ThePictureIsTransparentAroundWhatItDraws)
{
    DiscWindowSystem system;
    QImage image = Filled(64, 64, Qt::red);
    {
        QtDC dc(&image);
        ASSERT_TRUE(dc.DrawPicture(kDisc, CRect(0, 0, 64, 64)));
    }
    for (QPoint corner : {QPoint(1, 1), QPoint(62, 1), QPoint(1, 62), QPoint(62, 62)})
        EXPECT_EQ(PixelAt(image, corner.x(), corner.y()), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 32, 32), RGB(32, 32, 32));
}

// At 400% the disc is rendered for 128 pixels, not a 32-pixel picture blown up: along its edge
// there are blocks of 4 x 4 pixels holding several shades (a scaled-up picture has none). The
// same holds on a device of pixel ratio 2, for blocks of 2 x 2 device pixels.
TEST(QtPicture, PicturesAreRenderedForTheDevicePixelsTheyCover)
{
    DiscWindowSystem system;
    QImage large = Filled(128, 128, Qt::white);
    {
        QtDC dc(&large);
        dc.DrawPicture(kDisc, CRect(0, 0, 128, 128));
    }
    EXPECT_GT(MixedBlocks(large, QRect(0, 0, 128, 128), 4), 40);
    EXPECT_EQ(InkBounds(large, RGB(255, 255, 255)), QRect(12, 12, 104, 104));

    QImage retina = Filled(64, 64, Qt::white);
    retina.setDevicePixelRatio(2);
    {
        QtDC dc(&retina);
        dc.DrawPicture(kDisc, CRect(0, 0, 32, 32));
    }
    EXPECT_GT(MixedBlocks(retina, QRect(0, 0, 64, 64), 2), 40);
}

// The canvas paints through an off-screen bitmap made like its window's surface: on a screen of
// pixel ratio 2 the bitmap has the screen's pixels, so what is drawn on it, and copied over, is as
// sharp as if drawn on the screen itself.
TEST(QtPicture, AnOffScreenBitmapOfA2xSurfaceKeepsItsPixels)
{
    DiscWindowSystem system;
    QImage screen = Filled(64, 64, Qt::white);
    screen.setDevicePixelRatio(2);
    {
        QtDC dc(&screen);
        std::unique_ptr<CDC> buffer = dc.CreateCompatibleDC();
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 32, 32));
        EXPECT_EQ(bitmap.GetImage()->Width(), 32);
        EXPECT_EQ(bitmap.GetImage()->Height(), 32);
        buffer->SelectObject(bitmap);
        buffer->SetWindowOrg(10, 0);
        buffer->FillSolidRect(CRect(10, 0, 42, 32), RGB(255, 255, 255));
        buffer->DrawPicture(kDisc, CRect(10, 0, 42, 32));
        EXPECT_EQ(buffer->GetClipBox(), CRect(9, -1, 43, 33));
        dc.BitBlt(0, 0, 32, 32, buffer.get(), 10, 0, SRCCOPY);
    }
    EXPECT_GT(MixedBlocks(screen, QRect(0, 0, 64, 64), 2), 40);
    EXPECT_EQ(InkBounds(screen, RGB(255, 255, 255)), QRect(6, 6, 52, 52));
}

// A repaint of many symbols renders each picture once per size: the images handed out for one size
// share their pixels.
TEST(QtPicture, EachSizeIsRenderedOnceAndKept)
{
    const QtPicture picture(kDisc, kDiscSvg);
    const QImage first = picture.Image(QSize(32, 32));
    EXPECT_EQ(picture.Image(QSize(32, 32)).cacheKey(), first.cacheKey());
    EXPECT_NE(picture.Image(QSize(64, 32)).cacheKey(), first.cacheKey());
    EXPECT_EQ(picture.Image(QSize(64, 32)).size(), QSize(64, 32));
    // Too large to keep: rendered smaller, in proportion.
    const QImage huge = picture.Image(QSize(40000, 20000));
    EXPECT_LE(static_cast<long long>(huge.width()) * huge.height(), QtPicture::kMaxPixels);
    EXPECT_NEAR(static_cast<double>(huge.width()) / huge.height(), 2.0, 0.01);
}

// A PDF keeps the picture as a vector drawing: the file holds no image, which a picture copied
// as pixels would be.
TEST(QtPicture, PdfHoldsThePictureAsVectors)
{
    DiscWindowSystem system;
    const auto pdf = [](bool asPixels) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            QtDC dc(&writer);
            if (asPixels)
                dc.Painter()->drawImage(QRectF(0, 0, 64, 64), QtPicture(kDisc, kDiscSvg).Image(QSize(32, 32)));
            else
                EXPECT_TRUE(dc.DrawPicture(kDisc, CRect(0, 0, 64, 64)));
        }
        return buffer.data();
    };
    EXPECT_FALSE(pdf(false).contains("/Subtype /Image"));
    EXPECT_TRUE(pdf(true).contains("/Subtype /Image"));
}

// An SVG document holds each picture once, as its own elements in <defs>, and every symbol that
// shows it is a <use> scaled to its rectangle.
TEST(QtPicture, SvgHoldsEachPictureOnceAsVectors)
{
    DiscWindowSystem system;
    SvgDC svg(200, 100);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(svg.DrawPicture(kDisc, CRect(40 * i, 10, 40 * i + 32, 42)));
    svg.DrawPicture(kDisc, CRect(150, 0, 214, 32));
    const QByteArray document = QByteArray::fromStdString(svg.Finish());
    QXmlStreamReader xml(document);
    int circles = 0;
    int images = 0;
    QStringList uses;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        circles += xml.name() == QLatin1String("circle") ? 1 : 0;
        images += xml.name() == QLatin1String("image") ? 1 : 0;
        if (xml.name() == QLatin1String("use"))
            uses << xml.attributes().value(QLatin1String("xlink:href")).toString() + QLatin1Char(' ') +
                        xml.attributes().value(QLatin1String("transform")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(images, 0);
    EXPECT_EQ(uses, (QStringList{"#picture-7 translate(0 10)", "#picture-7 translate(40 10)", "#picture-7 translate(80 10)",
                                 "#picture-7 translate(150 0) scale(2 1)"}));
    // What Qt draws of the document shows the disc where the symbols are.
    QImage drawn = Filled(200, 100, Qt::white);
    {
        QPainter painter(&drawn);
        QSvgRenderer(document).render(&painter);
    }
    EXPECT_EQ(PixelAt(drawn, 16, 26), RGB(32, 32, 32));
    EXPECT_EQ(PixelAt(drawn, 96, 26), RGB(32, 32, 32));
    EXPECT_EQ(PixelAt(drawn, 182, 16), RGB(32, 32, 32));
    EXPECT_EQ(PixelAt(drawn, 120, 26), RGB(255, 255, 255));
}
