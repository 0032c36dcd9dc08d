// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pure geometry of the objects: conversions of paper units to integers and the handle rectangles.
// Every conversion is total: out-of-range and NaN values are clamped, never undefined.

#include <climits>
#include <cmath>

#include "platform/CRect.h"

// The small conversions are inline: copying, painting and hit-testing large maps call them
// millions of times.

// The value clamped to the range of int.
inline int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Truncated toward zero; clamped to the range of int, NaN gives 0.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// The rule for drawing and conversion: 0.5 added, then truncated toward zero.
inline int RoundToInt(double value) { return TruncateToInt(value + 0.5); }

// right - left and bottom - top without overflow.
inline long long RectWidth(const CRect& rect) { return static_cast<long long>(rect.right) - rect.left; }
inline long long RectHeight(const CRect& rect) { return static_cast<long long>(rect.bottom) - rect.top; }

// Whether the size limits leave the rectangle as it is: none is smaller than a minimum or larger
// than a maximum, a component of -1 being no limit.
inline bool WithinSizeLimits(const CRect& rect, CSize minimum, CSize maximum)
{
    const long long width = RectWidth(rect);
    const long long height = RectHeight(rect);
    return (minimum.cx == -1 || width >= minimum.cx) && (minimum.cy == -1 || height >= minimum.cy) &&
           (maximum.cx == -1 || width <= maximum.cx) && (maximum.cy == -1 || height <= maximum.cy);
}

// The edges multiplied by the zoom, each converted with RoundToInt.
CRect ScaleBounds(double left, double top, double right, double bottom, double zoom);

// The handle rectangle of a hit code (HIT_TOPLEFT .. HIT_RIGHTMIDDLE) for an object occupying the
// rectangle: handleSize centred on the corner or edge middle, losing one pixel of an odd size.
// Any other code gives the rectangle itself.
CRect HandleRectAround(int hitCode, const CRect& rect, CSize handleSize);

// The two rectangles, each normalized, share some area; touching edges do not count.
bool RectsOverlap(const CRect& a, const CRect& b);
