// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "network/MapDrawOptions.h"
#include "platform/CSize.h"

class CNetworkEntityContainer;
struct ExportControl;

// The PNG picture of a map, made one band of rows after the other: the threads paint the band's
// columns side by side, then deflate runs of its rows side by side while they paint the next
// band's columns, and the calling thread joins the runs in order. Every thread paints the one map,
// which painting only reads, and each column draws only what crosses it, so the pixels are those
// of one painting of the whole picture. Only two bands are held as pixels, never the whole
// picture, within kBandMemory whatever the number of threads; the bands are as tall as that
// allows, so that few objects are drawn twice, on both sides of a band's edge.
class PngExporter {
public:
    // The picture in bands of the given rows (BandRows, in the program) on that many threads.
    // With a control, the progress is told after each band and a Cancel ends the export before
    // the next, with nothing and the reason "cancelled".
    static std::optional<std::string> Export(const CNetworkEntityContainer& map, double zoom, CSize size, int threads,
                                             int rows, QString* error, const MapDrawOptions& options = {},
                                             ExportControl* control = nullptr);
    // The cores this process may run on.
    static int UsableCores();
    // The rows of a band within kBandMemory bytes: the pixels of two bands, the rows of one ready
    // for deflate and deflate's output.
    static int BandRows(CSize size);

    static constexpr std::size_t kBandMemory = std::size_t{128} << 20;
};
