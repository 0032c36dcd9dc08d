// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/GdiConstants.h"

// A pen is a description the surface draws with; it owns no system resource.
class CPen {
public:
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;

    CPen() = default;
    CPen(int penStyle, int penWidth, COLORREF penColor) : style(penStyle), width(penWidth), color(penColor) {}

    bool CreatePen(int penStyle, int penWidth, COLORREF penColor)
    {
        *this = CPen(penStyle, penWidth, penColor);
        return true;
    }
    void DeleteObject() {}

    bool operator==(const CPen&) const = default;
};
