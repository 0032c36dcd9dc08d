// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/BitmapImage.h"

// The pixels of a Qt drawing surface's bitmap. Its size is in logical pixels: a bitmap made for a
// screen of pixel ratio 2 holds twice as many in each direction.
// A bitmap may also be all of one colour, with a rectangle of another, that is not filled in yet: a
// paint covers its whole bitmap with a colour before it draws anything else (the area outside the
// paper), then the paper, and each such pass over a window's pixels costs more than most drawings;
// each pixel takes its colour once, when the pixels are first asked for (so even reading them is
// for one thread at a time, as painting on them is).
class QtBitmapImage : public BitmapImage {
public:
    explicit QtBitmapImage(QImage image) : m_image(std::move(image)) {}
    QtBitmapImage(QImage image, QColor colour) : m_image(std::move(image)), m_colour(colour) {}

    int Width() const override { return qRound(m_image.deviceIndependentSize().width()); }
    int Height() const override { return qRound(m_image.deviceIndependentSize().height()); }
    qreal PixelRatio() const { return m_image.devicePixelRatio(); }
    QImage& Image()
    {
        FillIn();
        return m_image;
    }
    const QImage& Image() const
    {
        FillIn();
        return m_image;
    }
    // A rectangle of the image's pixels in an opaque colour, filled in later: the whole image, or a
    // part of one still all of one colour. False, with nothing changed, for any other part: it is
    // for a painter to fill.
    bool FillLater(const QRect& part, QColor colour)
    {
        if (part.contains(m_image.rect())) {
            m_colour = colour;
            m_inside = QRect();
            if (m_image.paintingActive())
                FillIn();
            return true;
        }
        if (!m_colour || !m_inside.isNull() || m_image.paintingActive() || m_image.depth() != 32)
            return false;
        m_inside = part & m_image.rect();
        m_insideColour = colour.rgb();
        return true;
    }

private:
    void FillIn() const
    {
        if (!m_colour)
            return;
        const QColor colour = *std::exchange(m_colour, std::nullopt);
        if (m_inside.isNull()) {
            m_image.fill(colour);
            return;
        }
        const QRgb outside = colour.rgb();
        const int width = m_image.width();
        for (int y = 0; y < m_image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            if (y < m_inside.top() || y > m_inside.bottom()) {
                std::fill_n(row, width, outside);
                continue;
            }
            std::fill_n(row, m_inside.left(), outside);
            std::fill_n(row + m_inside.left(), m_inside.width(), m_insideColour);
            std::fill_n(row + m_inside.left() + m_inside.width(), width - m_inside.left() - m_inside.width(), outside);
        }
        m_inside = QRect();
    }

    mutable QImage m_image;
    mutable std::optional<QColor> m_colour;
    // Of the image's pixels, and never empty when set.
    mutable QRect m_inside;
    QRgb m_insideColour = 0;
};
