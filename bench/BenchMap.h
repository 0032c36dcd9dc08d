// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The maps the benchmarks run on: N symbols on a grid of pitch 80 (the first one at (80, 80)),
// titled "host-N", and N links, each from a symbol to a neighbour. The paper is the symbols'
// extent, so at zoom 1 the 10,000-symbol map is 8,032 x 8,044 pixels.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"

namespace BenchMap {

constexpr int kPitch = 80;
constexpr int kWidth = 32;
constexpr int kHeight = 44;

inline int Columns(int symbols) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(symbols)))); }

inline void Generate(CNetworkEntityContainer& map, int symbols)
{
    const int columns = Columns(symbols);
    const int rows = (symbols + columns - 1) / columns;
    map.SetPaperSize(CSize(columns * kPitch + kWidth, rows * kPitch + kHeight));
    for (int i = 0; i < symbols; ++i) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_MODEM + i % 6);
        const double left = kPitch * (i % columns + 1);
        const double top = kPitch * (i / columns + 1);
        symbol->SetBounds(left, top, left + kWidth, top + kHeight);
        symbol->SetTitle("host-" + std::to_string(i));
        map.Add(std::move(symbol));
    }
    // The right neighbour; at the end of a row the one below; the very last one its left neighbour.
    for (int i = 0; i < symbols; ++i) {
        int to = i - 1;
        if (i % columns < columns - 1 && i + 1 < symbols)
            to = i + 1;
        else if (i + columns < symbols)
            to = i + columns;
        if (to >= 0)
            map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(i)->GetName(), map.GetAt(to)->GetName()));
    }
    map.SetModified(false);
}

// The properties of a device found on the network, as the benchmarks of properties give symbol i:
// an address, a MAC address and an operating system, each unique but the last.
inline void SetDeviceProperties(CNetworkSymbol& symbol, int i)
{
    symbol.SetProperty("address", "10." + std::to_string(i >> 16) + "." + std::to_string((i >> 8) & 255) + "." +
                                      std::to_string(i & 255));
    char mac[18];
    std::snprintf(mac, sizeof mac, "52:54:00:%02x:%02x:%02x", (i >> 16) & 255, (i >> 8) & 255, i & 255);
    symbol.SetProperty("mac", mac);
    symbol.SetProperty("os", "Debian 12");
}

// bench/run writes the maps there (TARNWICK_BENCH_MAPS); without it, a temporary folder.
inline std::string Path(int symbols)
{
    const char* folder = std::getenv("TARNWICK_BENCH_MAPS");
    return std::string(folder ? folder : "/tmp") + "/map-" + std::to_string(symbols) + ".map";
}

// The file's bytes; the map is generated and written first when the file is missing.
inline std::string File(int symbols)
{
    const std::string path = Path(symbols);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CNetworkEntityContainer map;
        Generate(map, symbols);
        std::ofstream(path, std::ios::binary) << FormatMapFile(map);
        in.open(path, std::ios::binary);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}
