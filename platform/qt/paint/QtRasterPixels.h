// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

class QPainter;

// The pixels of the image a painter paints on, written directly with the very values that painter
// would write: opaque fills, and premultiplied images laid over them unscaled, source over. A whole
// map shows thousands of pictures, title bars and line runs of a few pixels each, and the painter's
// set-up for each of them costs many times their pixels. Only for a painter whose state makes both
// agree: an image of 32-bit pixels, moved by whole pixels, unclipped, at full opacity, source over.
class QtRasterPixels {
public:
    // The painter's pixels; none when its state is not as above, and it must draw itself.
    static std::optional<QtRasterPixels> Of(const QPainter& painter);

    // Whether any pixel of a rectangle in the painter's logical coordinates lies on the image.
    bool Reaches(const QRect& rect) const;
    // A rectangle in the painter's logical coordinates filled with an opaque colour; what lies off
    // the image is left out.
    void Fill(const QRect& rect, QRgb opaque) const;
    // A premultiplied image (Format_ARGB32_Premultiplied) with its top left at the logical point.
    void Blend(QPoint at, const QImage& image) const;

private:
    QtRasterPixels(uchar* bits, qsizetype stride, QSize size, long long dx, long long dy)
        : m_bits(bits), m_stride(stride), m_size(size), m_dx(dx), m_dy(dy)
    {
    }
    // The part of a logical rectangle that lies on the image, in the image's pixels.
    QRect OnImage(long long left, long long top, long long width, long long height) const;
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(m_bits + y * m_stride); }

    uchar* m_bits;
    qsizetype m_stride;
    QSize m_size;
    // Logical to image pixels: a window origin may be as far out as the int range reaches.
    long long m_dx;
    long long m_dy;
};
