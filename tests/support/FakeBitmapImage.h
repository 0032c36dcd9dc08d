// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/BitmapImage.h"

// Pixels that exist only as a size: an off-screen bitmap of a RecordingDC.
class FakeBitmapImage : public BitmapImage {
public:
    FakeBitmapImage(int width, int height) : m_width(width), m_height(height) {}

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

private:
    int m_width;
    int m_height;
};
