// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "platform/CRect.h"

// Where a symbol's title may be drawn in full: one line, centred under the symbol, as wide as the
// text. Its width is known only to the surface that lays it out, so the frame handed to it, and
// what painting treats as drawn, is a bound wide enough for any text of that many bytes.
namespace TitleGeometry {

// How far, in pixels, a full title of that many bytes at a character height may reach to each side
// of its centre: enough for any glyphs of the face, one byte each or more.
long long FullTitleHalfWidth(std::size_t bytes, int characterHeight);

// The frame of such a title centred on centreX, from top to bottom.
CRect FullTitleFrame(long long centreX, int top, int bottom, std::size_t bytes, int characterHeight);

}
