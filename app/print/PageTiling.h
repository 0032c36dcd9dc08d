// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the printed picture of a map goes on the pages: pure geometry in device pixels.

#include <vector>

#include "platform/CPoint.h"
#include "platform/CSize.h"

// One printed page: the picture drawn at scale times its actual size, with the picture's
// top-left corner at offset from the top-left of the page's printable area.
struct PrintedPage {
    double scale = 1.0;
    CPoint offset;

    bool operator==(const PrintedPage&) const = default;
};

namespace PageTiling {

// At actual size: as many pages as the picture needs, each showing the next page-sized piece,
// in reading order (left to right, then top to bottom). An empty picture still gives one page.
std::vector<PrintedPage> ActualSize(CSize picture, CSize page);
// One page: the picture scaled down (never up) to fit the page, aspect kept, centred.
PrintedPage FitToPage(CSize picture, CSize page);

}  // namespace PageTiling
