// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TitleGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/EntityGeometry.h"

namespace {

// The widest glyph of the title face ("@") is a little more than one character height; hinting
// rounds each advance up by less than a pixel more.
constexpr double kWidestGlyph = 1.1;
constexpr double kHintingPixels = 1.0;
// A few pixels on each side for the glyphs that stand out of their advance.
constexpr int kSidePixels = 4;

}

namespace TitleGeometry {

long long FullTitleHalfWidth(std::size_t bytes, int characterHeight)
{
    const double half = static_cast<double>(bytes) * (kWidestGlyph * std::max(characterHeight, 0) + kHintingPixels) / 2.0 + kSidePixels;
    return static_cast<long long>(std::ceil(std::min(half, static_cast<double>(INT_MAX))));
}

CRect FullTitleFrame(long long centreX, int top, int bottom, std::size_t bytes, int characterHeight)
{
    const long long reach = FullTitleHalfWidth(bytes, characterHeight);
    return CRect(ClampToInt(centreX - reach), top, ClampToInt(centreX + reach), bottom);
}

}
