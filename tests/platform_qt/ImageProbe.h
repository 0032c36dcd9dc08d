// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include "platform/Types.h"

// Reading what a surface drew into an image.
inline COLORREF PixelAt(const QImage& image, int x, int y)
{
    QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The smallest rectangle holding every pixel that differs from the background; empty when none.
inline QRect InkBounds(const QImage& image, COLORREF background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// How many of the aligned blocks of that side in the area hold more than one colour. A picture
// rendered small and scaled up by the block's side has none: each of its pixels became one plain
// block. One rendered for its size has partly covered pixels along its edges at every scale.
inline int MixedBlocks(const QImage& image, QRect area, int side)
{
    int mixed = 0;
    for (int y = area.top(); y + side <= area.bottom() + 1; y += side)
        for (int x = area.left(); x + side <= area.right() + 1; x += side) {
            bool differs = false;
            for (int dy = 0; dy < side && !differs; ++dy)
                for (int dx = 0; dx < side && !differs; ++dx)
                    differs = image.pixel(x + dx, y + dy) != image.pixel(x, y);
            mixed += differs ? 1 : 0;
        }
    return mixed;
}
