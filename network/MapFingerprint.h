// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class CNetworkEntityContainer;

// A number for all that a map shows: its paper, its objects in drawing order, each in its
// present state (the object's revision), and its links. Two maps with the same number look the
// same on the same canvas; any change of the map gives another number, as near as a 64-bit hash
// can. Takes time in step with the map's size.
class MapFingerprint {
public:
    static std::uint64_t Of(const CNetworkEntityContainer& map);
};
