// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/BitmapImage.h"
#include "platform/Types.h"

class CDC;

// A handle to a bitmap. Copies share the pixels.
class CBitmap {
public:
    CBitmap() = default;
    explicit CBitmap(std::shared_ptr<BitmapImage> image) : m_image(std::move(image)) {}

    // A bitmap of the given size in the format of the reference surface.
    bool CreateCompatibleBitmap(CDC* reference, int width, int height);
    void DeleteObject() { m_image.reset(); }

    BitmapImage* GetImage() const { return m_image.get(); }

    bool operator==(const CBitmap& o) const { return m_image == o.m_image; }

private:
    std::shared_ptr<BitmapImage> m_image;
};
