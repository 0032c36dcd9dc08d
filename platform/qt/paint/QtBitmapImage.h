// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "platform/BitmapImage.h"

// The pixels of a Qt drawing surface's bitmap. Its size is in logical pixels: a bitmap made for a
// screen of pixel ratio 2 holds twice as many in each direction.
class QtBitmapImage : public BitmapImage {
public:
    explicit QtBitmapImage(QImage image) : m_image(std::move(image)) {}

    int Width() const override { return qRound(m_image.deviceIndependentSize().width()); }
    int Height() const override { return qRound(m_image.deviceIndependentSize().height()); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
