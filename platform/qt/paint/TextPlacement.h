// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Types.h"
#include "platform/qt/paint/WideRect.h"

// Where DrawText puts the lines of a text in its rectangle, the same on every surface, so that a
// title exported as a picture sits where the screen shows it: a single line centred vertically
// when asked, each line aligned left, centred or right, and the text cut to the rectangle only
// when some of it reaches outside (cutting costs, and most titles fit).
struct TextPlacement {
    // The top of the first line.
    long long top = 0;
    // Whether some of the text lies outside the rectangle and is cut to it.
    bool clipped = false;
    // How many lines are drawn: of a cut text, none that starts at or below the rectangle's bottom.
    int drawnLines = 0;

    // The placement of lineCount lines of lineHeight pixels, the widest widestLine pixels wide.
    static TextPlacement Of(const WideRect& box, int lineHeight, int lineCount, long long widestLine, UINT format);
    // The top of the first line.
    static long long Top(const WideRect& box, int lineHeight, UINT format);
    // Where a line of that width starts between the rectangle's left and right edges.
    static long long LineLeft(const WideRect& box, long long width, UINT format);
};
