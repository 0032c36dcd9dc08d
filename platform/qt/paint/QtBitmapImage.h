// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "platform/BitmapImage.h"

// The pixels of a Qt drawing surface's bitmap: an off-screen bitmap or a loaded picture.
class QtBitmapImage : public BitmapImage {
public:
    explicit QtBitmapImage(QImage image) : m_image(std::move(image)) {}

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
