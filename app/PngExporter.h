#pragma once

#include <QString>

#include <optional>
#include <string>

#include "platform/CSize.h"

class CNetworkEntityContainer;

// The PNG picture of a map, painted in horizontal bands by several threads while the calling
// thread encodes the finished bands in order. Each thread paints its own copy of the map, so
// the pixels are those of one painting of the whole picture. Only a few bands are held at a
// time, never the whole picture.
class PngExporter {
public:
    static std::optional<std::string> Export(const CNetworkEntityContainer& map, double zoom, CSize size, int threads,
                                             QString* error);
    // The cores this process may run on.
    static int UsableCores();

    static constexpr int kBandRows = 64;
};
