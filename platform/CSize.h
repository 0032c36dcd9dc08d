// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A width and height pair, 0 by 0 by default, compared by value.
class CSize {
public:
    int cx = 0;
    int cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}

    constexpr bool operator==(const CSize&) const = default;
};
