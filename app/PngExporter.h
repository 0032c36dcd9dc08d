#pragma once

#include <QString>

#include <optional>
#include <string>

#include "platform/CSize.h"

class CNetworkEntityContainer;

// The PNG picture of a map, painted and compressed in horizontal bands by several threads while
// the calling thread joins the finished bands in order. Every thread paints the one map, which
// painting only reads; each band draws what crosses it, so the pixels are those of one painting
// of the whole picture. Only the bands being painted are held as pixels, never the whole picture,
// and all of them together within kBandMemory whatever the number of threads.
class PngExporter {
public:
    // The picture in bands of the given rows (BandRows for the threads, in the program).
    static std::optional<std::string> Export(const CNetworkEntityContainer& map, double zoom, CSize size, int threads,
                                             int rows, QString* error);
    // The cores this process may run on.
    static int UsableCores();
    // The rows of a band: few bands keep the per-paint work small, the bands in work together
    // stay within about kBandMemory bytes, and every thread gets a band.
    static int BandRows(CSize size, int threads);

    static constexpr std::size_t kBandMemory = std::size_t{48} << 20;
};
