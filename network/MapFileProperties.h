// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "network/PropertyRecord.h"
#include "network/SymbolProperties.h"

class CNetworkEntityContainer;

// The property lines of a file, kept until the whole file is read: a property may come before its
// symbol. Lines of one name one after the other make one run.
class MapFileProperties {
public:
    void Add(PropertyRecord&& line);
    // Adds the lines of the part of the file that follows, as if added one by one.
    void Append(MapFileProperties&& later);

    // The runs of each name go, in file order, to the last symbol of that name in drawing order.
    // One table of the names and one walk over the symbols, from the last: the map's name index
    // is not built for this, nor told of symbols that change before it is first asked. Returns
    // how many lines found no symbol.
    std::size_t AttachTo(CNetworkEntityContainer& map);

private:
    // A file as the program writes it: the symbols' names are the counter's numbers rising in
    // drawing order, and the runs' names rise too, so each run names at most one symbol, found by
    // walking both lists together without a table. Returns how many lines found their symbol;
    // none, with nothing attached, for any other file.
    std::optional<std::size_t> AttachInOrder(CNetworkEntityContainer& map);

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kUsualPairs = 4;
    struct Run {
        CString name;
        std::vector<SymbolProperties::Entry> pairs;
    };
    std::vector<Run> m_runs;
    std::size_t m_lines = 0;
};
