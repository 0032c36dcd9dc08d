/*
 * Lists the pixels of a straight line from a up to, but not including, b that lie in a box. It
 * walks the longer axis pixel by pixel, only over the part inside the box, and gets the other
 * coordinate by rounding, so a line reaching far outside costs no more steps than the box has
 * pixels along that axis.
 */
#include "platform/qt/QtPixelLine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// numerator / denominator rounded half away from zero; the denominator is not 0.
long long RoundedQuotient(long long numerator, long long denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Adding half the denominator before dividing does the rounding: 2 / 4 becomes (4 + 4) / 8 =
    // 1, and -2 / 4 gives -1.
    const long long twice = 2 * std::llabs(numerator) + denominator;
    const long long magnitude = twice / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

}

QPolygon QtPixelLine(CPoint a, CPoint b, const CRect& box)
{
    QPolygon pixels;
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if (dx == 0 && dy == 0)
        return pixels;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long start = xMajor ? a.x : a.y;
    const long long minorStart = xMajor ? a.y : a.x;
    // The steps of the major coordinate that fall inside the box: t from 0 to |major| - 1.
    const long long boxLow = xMajor ? box.left : box.top;
    const long long boxHigh = (xMajor ? box.right : box.bottom) - 1LL;
    const long long step = major > 0 ? 1 : -1;
    long long first = std::max(0LL, step > 0 ? boxLow - start : start - boxHigh);
    long long last = std::min(std::llabs(major) - 1, step > 0 ? boxHigh - start : start - boxLow);
    for (long long t = first; t <= last; ++t) {
        const long long along = start + step * t;
        // From (0, 0) to (4, 2) the quotients 0 / 4, 2 / 4, 4 / 4 and 6 / 4 give y as 0, 1, 1 and
        // 2.
        const long long across = minorStart + RoundedQuotient(step * t * minor, major);
        const long long x = xMajor ? along : across;
        const long long y = xMajor ? across : along;
        // The loop's limits cover the major coordinate only; the other may still lie outside.
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            pixels.append(QPoint(static_cast<int>(x), static_cast<int>(y)));
    }
    return pixels;
}
