#pragma once

#include <QString>

#include <optional>
#include <string>

#include "platform/CSize.h"

class CNetworkEntityContainer;

// The PNG picture of a map, painted and compressed in horizontal bands by several threads while
// the calling thread joins the finished bands in order. Each thread paints its own copy of the
// map, so the pixels are those of one painting of the whole picture. Only the bands being
// painted are held as pixels, never the whole picture.
class PngExporter {
public:
    static std::optional<std::string> Export(const CNetworkEntityContainer& map, double zoom, CSize size, int threads,
                                             QString* error);
    // The cores this process may run on.
    static int UsableCores();
    // The rows of a band: few bands keep the per-paint work small, the bands in work together
    // stay within about kBandMemory bytes, and every thread gets a band.
    static int BandRows(CSize size, int threads);

    static constexpr std::size_t kBandMemory = std::size_t{48} << 20;
};
