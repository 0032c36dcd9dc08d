// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

// Between the window and an export on its own thread: how far the export is, and the user's
// Cancel, which the export reads between the bands it paints.
struct ExportControl {
    std::atomic<bool> cancel = false;
    // Of the picture's rows done, in thousandths.
    std::atomic<int> permille = 0;
};
