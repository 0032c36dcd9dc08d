// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The zoom a map is printed at: printer pixels per inch over screen pixels per inch, in whole
// numbers as the paper record's units expect (600 over 96 gives 6). A printer coarser than the
// screen gets the exact ratio instead of 0, and an unknown screen resolution prints at 1.
constexpr double PrintScale(int printerPixelsPerInch, int screenPixelsPerInch)
{
    if (screenPixelsPerInch <= 0 || printerPixelsPerInch <= 0)
        return 1.0;
    int whole = printerPixelsPerInch / screenPixelsPerInch;
    if (whole == 0)
        return static_cast<double>(printerPixelsPerInch) / screenPixelsPerInch;
    return whole;
}
