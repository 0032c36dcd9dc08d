// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pixels held by a drawing backend: an off-screen bitmap or a loaded picture.
// CBitmap shares it; the backend that made it is the only one that reads its pixels.
class BitmapImage {
public:
    virtual ~BitmapImage() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
