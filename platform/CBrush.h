// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Types.h"

// A solid fill colour, or no fill (the null brush).
class CBrush {
public:
    COLORREF color = RGB(255, 255, 255);
    bool hollow = false;

    CBrush() = default;
    explicit CBrush(COLORREF fill) : color(fill) {}

    void DeleteObject() {}

    static CBrush Hollow()
    {
        CBrush b;
        b.hollow = true;
        return b;
    }

    bool operator==(const CBrush&) const = default;
};
