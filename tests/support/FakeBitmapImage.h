// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/BitmapImage.h"
#include "platform/Types.h"

// Pixels that exist only as a size: an off-screen bitmap of a RecordingDC, or a bitmap
// resource of the FakeWindowSystem (which then carries its resource number).
class FakeBitmapImage : public BitmapImage {
public:
    FakeBitmapImage(int width, int height, UINT resourceId = 0)
        : m_width(width), m_height(height), m_resourceId(resourceId) {}

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // 0 for a compatible bitmap.
    UINT ResourceId() const { return m_resourceId; }

private:
    int m_width;
    int m_height;
    UINT m_resourceId;
};
