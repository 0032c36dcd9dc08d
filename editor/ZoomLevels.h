// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom levels that Zoom In, Zoom Out and Ctrl+wheel step through, and the zoom that fits a
// size into a window: pure functions.

#include <span>

#include "platform/CSize.h"

namespace ZoomLevels {

// 10% to 1000%, in increasing order.
std::span<const double> All();

// The first level above zoom that lies within [minimum, maximum]; zoom itself when there is none.
double Above(double zoom, double minimum, double maximum);
// The last level below zoom that lies within [minimum, maximum]; zoom itself when there is none.
double Below(double zoom, double minimum, double maximum);
// The largest zoom at which content (paper units) fits into client (pixels); a side of the
// content that is 0 sets no limit, and no limit at all gives 1.
double ToFit(CSize content, CSize client);

}  // namespace ZoomLevels
