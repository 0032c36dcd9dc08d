#pragma once
// Pure geometry of the objects: conversions of paper units to integers and the handle rectangles.
// Every conversion is total: out-of-range and NaN values are clamped, never undefined.

#include "platform/CRect.h"

// The value clamped to the range of int.
int ClampToInt(long long value);
// Truncated toward zero; clamped to the range of int, NaN gives 0.
int TruncateToInt(double value);
// The rule for drawing and conversion: 0.5 added, then truncated toward zero.
int RoundToInt(double value);

// right - left and bottom - top without overflow.
long long RectWidth(const CRect& rect);
long long RectHeight(const CRect& rect);

// The edges multiplied by the zoom, each converted with RoundToInt.
CRect ScaleBounds(double left, double top, double right, double bottom, double zoom);

// The handle rectangle of a hit code (HIT_TOPLEFT .. HIT_RIGHTMIDDLE) for an object occupying the
// rectangle: handleSize centred on the corner or edge middle, losing one pixel of an odd size.
// Any other code gives the rectangle itself.
CRect HandleRectAround(int hitCode, const CRect& rect, CSize handleSize);

// The two rectangles, each normalized, share some area; touching edges do not count.
bool RectsOverlap(const CRect& a, const CRect& b);
