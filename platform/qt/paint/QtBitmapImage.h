// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <optional>
#include <utility>

#include "platform/BitmapImage.h"

// The pixels of a Qt drawing surface's bitmap. Its size is in logical pixels: a bitmap made for a
// screen of pixel ratio 2 holds twice as many in each direction.
// A bitmap may also be all of one colour that is not filled in yet: a paint covers its whole
// bitmap with a colour or two before it draws anything else (the area outside the paper, then the
// paper), and each such pass over a window's pixels costs more than most drawings; the colour is
// filled in once, when the pixels are first asked for (so even reading them is for one thread at a
// time, as painting on them is).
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
    // The whole bitmap in that colour, filled in later unless a painter paints on it now.
    void Fill(QColor colour)
    {
        m_colour = colour;
        if (m_image.paintingActive())
            FillIn();
    }

private:
    void FillIn() const
    {
        if (m_colour)
            m_image.fill(*std::exchange(m_colour, std::nullopt));
    }

    mutable QImage m_image;
    mutable std::optional<QColor> m_colour;
};
