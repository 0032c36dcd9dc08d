// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

#include "platform/CRect.h"

// A rectangle with edges in 64 bits: a symbol far out on the paper spans more than an int once
// zoomed, and its width and height must still fit.
struct WideRect {
    long long left, top, right, bottom;

    static WideRect Of(const CRect& r) { return {r.left, r.top, r.right, r.bottom}; }
    // Inverted edges swapped.
    static WideRect Normalized(long long left, long long top, long long right, long long bottom)
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    long long Width() const { return right - left; }
    long long Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};
