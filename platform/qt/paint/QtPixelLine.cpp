// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtPixelLine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// numerator / denominator rounded half away from zero; the denominator is not 0.
template <typename Wide>
long long RoundedQuotient(Wide numerator, Wide denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide magnitude = (2 * (numerator < 0 ? -numerator : numerator) + denominator) / (2 * denominator);
    return static_cast<long long>(numerator < 0 ? -magnitude : magnitude);
}

// step x minor / major so rounded; major is not 0. In 128 bits only where the product of two
// distances across the int range does not fit 64: the wide division is slow.
long long StepAcross(long long step, long long minor, long long major)
{
    constexpr long long kSmall = 1LL << 30;
    if (std::llabs(step) < kSmall && std::llabs(minor) < kSmall)
        return RoundedQuotient<long long>(step * minor, major);
    return RoundedQuotient<__int128>(static_cast<__int128>(step) * minor, major);
}

}

std::vector<QRect> QtPixelLine(CPoint a, CPoint b, const CRect& box)
{
    std::vector<QRect> runs;
    AppendPixelLine(a, b, box, runs);
    return runs;
}

void AppendPixelLine(CPoint a, CPoint b, const CRect& box, std::vector<QRect>& runs)
{
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long start = xMajor ? a.x : a.y;
    const long long minorStart = xMajor ? a.y : a.x;
    // The steps of the major coordinate that fall inside the box: t from 0 to |major| - 1.
    const long long boxLow = xMajor ? box.left : box.top;
    const long long boxHigh = (xMajor ? box.right : box.bottom) - 1LL;
    const long long step = major > 0 ? 1 : -1;
    const long long first = std::max(0LL, step > 0 ? boxLow - start : start - boxHigh);
    const long long last = std::min(std::llabs(major) - 1, step > 0 ? boxHigh - start : start - boxLow);
    const long long acrossLow = xMajor ? box.top : box.left;
    const long long acrossHigh = (xMajor ? box.bottom : box.right) - 1LL;
    if (minor == 0) {
        // Level or plumb, as most links of a laid-out map are: one run, with no step to round.
        if (first <= last && minorStart >= acrossLow && minorStart <= acrossHigh) {
            const long long low = std::min(start + step * first, start + step * last);
            const auto length = static_cast<int>(last - first + 1);
            runs.push_back(xMajor ? QRect(static_cast<int>(low), static_cast<int>(minorStart), length, 1)
                                  : QRect(static_cast<int>(minorStart), static_cast<int>(low), 1, length));
        }
        return;
    }
    for (long long t = first; t <= last;) {
        const long long across = minorStart + StepAcross(step * t, minor, major);
        // The run of steps that keep this minor coordinate.
        long long end = t + 1;
        while (end <= last && minorStart + StepAcross(step * end, minor, major) == across)
            ++end;
        if (across >= acrossLow && across <= acrossHigh) {
            const long long low = std::min(start + step * t, start + step * (end - 1));
            const auto length = static_cast<int>(end - t);
            runs.push_back(xMajor ? QRect(static_cast<int>(low), static_cast<int>(across), length, 1)
                                  : QRect(static_cast<int>(across), static_cast<int>(low), 1, length));
        }
        t = end;
    }
}
