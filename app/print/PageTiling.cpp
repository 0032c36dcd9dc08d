// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print/PageTiling.h"

#include <algorithm>
#include <cmath>

namespace {

// Pieces of the page's length that cover the length; at least one.
int PiecesFor(int length, int pageLength)
{
    if (length <= 0 || pageLength <= 0)
        return 1;
    // Rounds up, so a part-filled last page still counts: 2500 on pages of 1000 gives 3499 / 1000
    // = 3, while an exact 2000 gives 2.
    return (length + pageLength - 1) / pageLength;
}

}

std::vector<PrintedPage> PageTiling::ActualSize(CSize picture, CSize page)
{
    const int columns = PiecesFor(picture.cx, page.cx);
    const int rows = PiecesFor(picture.cy, page.cy);
    std::vector<PrintedPage> pages;
    pages.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // Offsets are zero or negative because the picture moves, not the page: on pages 1000 wide,
    // the second column draws it from x = -1000.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            pages.push_back({1.0, CPoint(-column * page.cx, -row * page.cy)});
    return pages;
}

PrintedPage PageTiling::FitToPage(CSize picture, CSize page)
{
    // Starting from 1.0 keeps a small picture from being enlarged. A 2000 by 1000 picture on a
    // 1000 by 1000 page gets 0.5 and the offset (0, 250).
    double scale = 1.0;
    if (picture.cx > 0)
        scale = std::min(scale, static_cast<double>(std::max(page.cx, 0)) / picture.cx);
    if (picture.cy > 0)
        scale = std::min(scale, static_cast<double>(std::max(page.cy, 0)) / picture.cy);
    const int width = static_cast<int>(std::floor(picture.cx * scale));
    const int height = static_cast<int>(std::floor(picture.cy * scale));
    return {scale, CPoint((page.cx - width) / 2, (page.cy - height) / 2)};
}
