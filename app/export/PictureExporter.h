// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>

#include <optional>
#include <string>

#include "network/MapDrawOptions.h"
#include "platform/CRect.h"
#include "platform/CSize.h"

class CNetworkEntityContainer;
struct ExportControl;
class QPaintDevice;

// Pictures of a map as printing draws it: a white paper, the links under the symbols, every
// symbol with its picture and title, no handles and no grid, at a zoom. PNG is a raster; SVG and
// PDF keep the lines and the text as vectors and the pictures as images.
class PictureExporter {
public:
    // The paper times the zoom; a side of the paper that is 0 takes the drawing's extent with an
    // equal margin on either side instead.
    static CSize PictureSize(const CNetworkEntityContainer& map, double zoom);
    // Where that picture lies on the canvas at the zoom, in pixels: from the origin for a real
    // paper, the drawing and its margin for a side that follows the window.
    static CRect PictureRect(const CNetworkEntityContainer& map, double zoom);

    // The file's bytes, or nothing with *error set to the reason. Runs without a display: when no
    // Qt application exists yet, an offscreen one is made for the duration. PNG bands are painted
    // on every core the process may use.
    // A control tells a PNG export's progress and can stop it between bands; an SVG or PDF is
    // drawn in one go, told as done at its end.
    static std::optional<std::string> Export(const CNetworkEntityContainer& map, const std::string& format,
                                             double zoom, QString* error, const MapDrawOptions& options = {},
                                             ExportControl* control = nullptr);

    // Paints the picture (PictureRect) on the device, whose top-left pixel shows the picture's
    // pixel origin. Objects are drawn unselected, as printing draws them, but the map is
    // only read: it keeps its selection, and several threads may paint it at once.
    static void Paint(const CNetworkEntityContainer& map, QPaintDevice& device, QPoint origin, double zoom,
                      const CRect& picture, const MapDrawOptions& options = {});

    // The largest side of a picture and the most pixels it may have: beyond them painting takes
    // hours and no viewer opens the file.
    static constexpr int kMaxSide = 1 << 20;
    static constexpr long long kMaxPixels = 1LL << 31;
};
