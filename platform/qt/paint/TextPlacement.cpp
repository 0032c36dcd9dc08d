// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/TextPlacement.h"

#include "platform/GdiConstants.h"

// Places a text from its measurements alone, without drawing. Of takes the first line's top from
// Top and compares the whole block with the box; LineLeft then serves each line with its own
// width.
TextPlacement TextPlacement::Of(const WideRect& box, int lineHeight, int lineCount, long long widestLine, UINT format)
{
    TextPlacement placement;
    placement.top = Top(box, lineHeight, format);
    const long long height = static_cast<long long>(lineHeight) * lineCount;
    placement.clipped = placement.top < box.top || placement.top + height > box.bottom || widestLine > box.Width();
    placement.drawnLines = lineCount;
    if (placement.clipped) {
        // Rounded up, so that a last line that is partly visible is still drawn: 25 pixels of room
        // with lines of 10 give (25 + 9) / 10 = 3.
        const long long room = box.bottom - placement.top;
        if (room <= 0)
            placement.drawnLines = 0;
        else if (lineHeight > 0)
            placement.drawnLines = static_cast<int>(std::min<long long>(lineCount, (room + lineHeight - 1) / lineHeight));
    }
    return placement;
}

long long TextPlacement::Top(const WideRect& box, int lineHeight, UINT format)
{
    // A line taller than the box starts above it: 14 pixels in 10 give an offset of -2.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        return box.top + (box.Height() - lineHeight) / 2;
    return box.top;
}

long long TextPlacement::LineLeft(const WideRect& box, long long width, UINT format)
{
    if (format & DT_CENTER)
        return box.left + (box.Width() - width) / 2;
    if (format & DT_RIGHT)
        return box.right - width;
    return box.left;
}
