// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "platform/CSize.h"
#include "platform/CString.h"

class CNetworkEntityContainer;

// A map as plain values: what every interchange writer writes and every reader gives back, and
// what the merge compares. Texts are as the map holds them (unescaped), the bounds as the map
// file records them.
struct PlainSymbol {
    CString name;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    CString title;
    int group = 0;
    int picture = 0;
    std::vector<std::pair<CString, CString>> properties;

    bool operator==(const PlainSymbol&) const = default;
};

struct PlainLink {
    CString from;
    CString to;
    CString label;
    CString fromEnd;
    CString toEnd;

    bool operator==(const PlainLink&) const = default;
};

struct PlainMap {
    CSize paper;
    // In drawing order.
    std::vector<PlainSymbol> symbols;
    // In list order.
    std::vector<PlainLink> links;

    bool operator==(const PlainMap&) const = default;

    // The map's symbols (its other objects have no place in these files) and links.
    static PlainMap Of(const CNetworkEntityContainer& map);
    // Replaces the map's objects and links by these, as reading the map file would: bounds as the
    // file records them, the symbols' size limits applied, the name counter moved past every name;
    // the modified flag is clear.
    void BuildInto(CNetworkEntityContainer& map) const;
    // For each link, the indices in symbols of the symbols at its ends, each the last symbol of
    // that name in drawing order as the map finds them; -1 for an end that names none.
    std::vector<std::pair<int, int>> LinkEndIndices() const;
};
