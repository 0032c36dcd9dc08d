// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmark map of N symbols: make_bench_map N OUT.

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/BenchMap.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: make_bench_map SYMBOLS OUT\n", stderr);
        return 2;
    }
    CNetworkEntityContainer map;
    BenchMap::Generate(map, std::atoi(argv[1]));
    std::ofstream out(argv[2], std::ios::binary);
    out << FormatMapFile(map);
    return out.good() ? 0 : 1;
}
