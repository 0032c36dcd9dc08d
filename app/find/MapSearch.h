// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <compare>
#include <vector>

class CNetworkEntityContainer;

// What Find looks through: the objects of a map (by title) and its links (by label). The one
// place that decides what a text matches.
class MapSearch {
public:
    struct Match {
        enum class Kind { Object, Link };
        Kind kind = Kind::Object;
        // In drawing order for an object, in the map's link list for a link.
        int index = 0;
        // Objects in drawing order, then links.
        auto operator<=>(const Match&) const = default;
    };

    // In that order; none for an empty text.
    static std::vector<Match> Matches(const CNetworkEntityContainer& map, const QString& text);
};
