// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The room layouts leave between symbols (titles included), in paper units: rows further apart
// than neighbours in a row, so that links between rows stay visible.
constexpr double kLayoutGapX = 24.0;
constexpr double kLayoutGapY = 48.0;
// Between the blocks of separate trees and groups of symbols.
constexpr double kLayoutBlockGap = 64.0;
// The paper keeps this much beyond the furthest symbol.
constexpr double kLayoutPaperMargin = 20.0;
