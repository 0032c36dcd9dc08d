// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/qt/paint/QtRasterPixels.h"

namespace {

// Pixels of every kind a picture has: transparent, opaque and partly covered ones, premultiplied.
QImage RandomPicture(int width, int height, std::mt19937& random)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Kind 0 is transparent, 1 is opaque, and 2 and 3 take a random alpha, so about half the
    // pixels are partly covered.
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int k = kind(random);
            const int alpha = k == 0 ? 0 : k == 1 ? 255 : byte(random);
            // A premultiplied channel may not exceed its alpha, so the random byte is scaled down:
            // 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            const auto channel = [&] { return alpha == 0 ? 0 : byte(random) * alpha / 255; };
            image.setPixel(x, y, qRgba(channel(), channel(), channel(), alpha));
        }
    return image;
}

QImage RandomSurface(QImage::Format format, std::mt19937& random)
{
    // Small enough for the 9 x 7 pictures to reach over its edges. The pixels are opaque, which
    // makes the same values valid in both formats tested.
    QImage image(23, 17, format);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(byte(random), byte(random), byte(random)));
    return image;
}

// Pictures laid over a surface by the painter and by the pixels directly leave the same pixels,
// also where they reach beyond the surface's edges, through a window origin moved by whole pixels.
TEST(QtRasterPixels, PicturesLaidOverMatchThePainters)
{
    std::mt19937 random(7);
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage surface = RandomSurface(format, random);
        QImage painted = surface;
        QImage direct = surface;
        QPainter byPainter(&painted);
        QPainter byPixels(&direct);
        for (QPainter* painter : {&byPainter, &byPixels})
            painter->translate(-5, 3);
        // Taken after the translation, so that positions given to it are moved by the same (-5, 3)
        // as the painter's.
        const std::optional<QtRasterPixels> pixels = QtRasterPixels::Of(byPixels);
        ASSERT_TRUE(pixels);
        // After the move by (-5, 3) these start at (3, 5), inside; (-5, -6), over the top left
        // corner with one row left; (15, 13), over the right and bottom edges; (-8, 15), over the
        // bottom left with one column left; and (95, 3), wholly outside.
        for (QPoint at : {QPoint(8, 2), QPoint(0, -9), QPoint(20, 10), QPoint(-3, 12), QPoint(100, 0)}) {
            const QImage picture = RandomPicture(9, 7, random);
            byPainter.drawImage(QRectF(at, picture.size()), picture);
            pixels->Blend(at, picture);
        }
        // Both painters let go of their images before these are compared.
        byPainter.end();
        byPixels.end();
        EXPECT_EQ(direct, painted) << format;
    }
}

TEST(QtRasterPixels, FillsMatchThePainters)
{
    QImage painted(20, 10, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QImage direct = painted;
    QPainter byPainter(&painted);
    QPainter byPixels(&direct);
    for (QPainter* painter : {&byPainter, &byPixels})
        painter->translate(4, -2);
    const std::optional<QtRasterPixels> pixels = QtRasterPixels::Of(byPixels);
    ASSERT_TRUE(pixels);
    const QColor colour(12, 200, 99);
    // Moved by (4, -2), the first lies inside on the top row, the second covers the 6 left columns
    // from top to bottom, the third keeps the corner from (18, 6), and the last misses the 20 x 10
    // image.
    for (const QRect& rect : {QRect(0, 2, 3, 1), QRect(-10, -10, 12, 40), QRect(14, 8, 100, 100), QRect(30, 0, 5, 5)}) {
        byPainter.fillRect(rect, colour);
        pixels->Fill(rect, colour.rgb());
    }
    byPainter.end();
    byPixels.end();
    EXPECT_EQ(direct, painted);
}

// A painter whose pixels are not whole pixels of a 32-bit image copied over, or whose writes are
// cut or mixed, draws itself.
TEST(QtRasterPixels, PaintersThatMustDrawThemselves)
{
    // The lambdas in the table capture nothing, which lets them convert to this plain function
    // pointer.
    struct Case {
        const char* what;
        QImage::Format format;
        qreal ratio;
        void (*prepare)(QPainter&);
    };
    // Each case after the first departs from it in a single respect, so a failure points to the
    // one condition that was missed.
    const Case cases[] = {
        {"plain", QImage::Format_RGB32, 1, [](QPainter&) {}},
        {"clipped", QImage::Format_RGB32, 1, [](QPainter& p) { p.setClipRect(0, 0, 4, 4); }},
        {"half a pixel off", QImage::Format_RGB32, 1, [](QPainter& p) { p.translate(0.5, 0); }},
        {"scaled", QImage::Format_RGB32, 1, [](QPainter& p) { p.scale(2, 2); }},
        {"a screen of pixel ratio 2", QImage::Format_RGB32, 2, [](QPainter&) {}},
        {"translucent", QImage::Format_RGB32, 1, [](QPainter& p) { p.setOpacity(0.5); }},
        {"inverting", QImage::Format_RGB32, 1,
         [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
        {"24-bit pixels", QImage::Format_RGB888, 1, [](QPainter&) {}},
        {"unpremultiplied", QImage::Format_ARGB32, 1, [](QPainter&) {}},
    };
    for (const Case& c : cases) {
        QImage image(8, 8, c.format);
        // Set before the painter is made, which takes the ratio into its transformation when it
        // begins.
        image.setDevicePixelRatio(c.ratio);
        QPainter painter(&image);
        c.prepare(painter);
        // An empty result tells the caller to draw with the painter; only the plain case may give
        // direct access.
        EXPECT_EQ(QtRasterPixels::Of(painter).has_value(), std::string(c.what) == "plain") << c.what;
    }
}

}
