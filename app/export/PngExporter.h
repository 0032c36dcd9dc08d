// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "network/MapDrawOptions.h"
#include "platform/CSize.h"

class CNetworkEntityContainer;
struct ExportControl;

// The PNG picture of a map, made in bands of rows: each thread takes the next band no thread has
// taken, paints it and deflates it at once, while its pixels are still in the cache, and one of
// them joins the bands in order between its own. No thread waits for another's band but at the
// end, so one that the system holds back delays only its own. Every thread paints the one map, which
// painting only reads, and each band draws only what crosses it, so the pixels are those of one
// painting of the whole picture. Each thread holds one band, never the whole picture: within
// kBandMemory, and at most 64 rows, so that every thread takes several bands and the work
// shares out evenly. Objects across a band's edge are drawn in both bands; painting the
// 10,000-symbol benchmark map in bands of 32 rows takes no longer than in bands of 1,024.
class PngExporter {
public:
    // The picture in bands of the given rows (BandRows, in the program) on that many threads.
    // With a control, the progress is told after each band and a Cancel ends the export before
    // the next band is joined, with nothing and the reason "cancelled".
    static std::optional<std::string> Export(const CNetworkEntityContainer& map, double zoom, CSize size, int threads,
                                             int rows, QString* error, const MapDrawOptions& options = {},
                                             ExportControl* control = nullptr);
    // The cores this process may run on.
    static int UsableCores();
    // The rows of a band within kBandMemory bytes: its pixels, its rows ready for deflate and
    // deflate's output, which each thread holds.
    static int BandRows(CSize size);

    static constexpr std::size_t kBandMemory = std::size_t{8} << 20;
};
