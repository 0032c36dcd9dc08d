// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EntityGeometry.h"

#include <climits>
#include <cmath>

#include "model/DiagramConstants.h"

// Scales bounds to integer rectangles, places handles around a rectangle and tests two rectangles
// for shared area. Coordinates are brought into the range of int by RoundToInt or ClampToInt, so
// extreme values end at its limits instead of overflowing.
CRect ScaleBounds(double left, double top, double right, double bottom, double zoom)
{
    return CRect(RoundToInt(left * zoom), RoundToInt(top * zoom), RoundToInt(right * zoom), RoundToInt(bottom * zoom));
}

CRect HandleRectAround(int hitCode, const CRect& rect, CSize handleSize)
{
    // Widened because r - l can exceed int when the edges lie far apart on both sides of zero.
    const long long l = rect.left;
    const long long t = rect.top;
    const long long r = rect.right;
    const long long b = rect.bottom;
    const long long mx = (r - l) / 2;
    const long long my = (b - t) / 2;
    long long x = 0;
    long long y = 0;
    switch (hitCode) {
    case HIT_TOPLEFT: x = l; y = t; break;
    case HIT_TOPMIDDLE: x = l + mx; y = t; break;
    case HIT_TOPRIGHT: x = r; y = t; break;
    case HIT_BOTTOMLEFT: x = l; y = b; break;
    case HIT_BOTTOMMIDDLE: x = l + mx; y = b; break;
    case HIT_BOTTOMRIGHT: x = r; y = b; break;
    case HIT_LEFTMIDDLE: x = l; y = t + my; break;
    case HIT_RIGHTMIDDLE: x = r; y = t + my; break;
    default: return rect;
    }
    // A width of 7 gives hw = 3, so around x = 10 the handle runs from 7 to 13.
    const long long hw = handleSize.cx / 2;
    const long long hh = handleSize.cy / 2;
    return CRect(ClampToInt(x - hw), ClampToInt(y - hh), ClampToInt(x + hw), ClampToInt(y + hh));
}

bool RectsOverlap(const CRect& a, const CRect& b)
{
    CRect first = a;
    CRect second = b;
    // Swapped edges are put in order first, or IntersectRect could miss an overlap.
    first.NormalizeRect();
    second.NormalizeRect();
    CRect overlap;
    return overlap.IntersectRect(first, second);
}
