#pragma once

#include <cstdint>

class CNetworkEntityContainer;

// A number that moves on with every change of a map: an object changed, added, removed or moved
// in the drawing order, a link added or removed, the paper resized. Cheap enough to take a few
// times a second on the largest maps; the autosave compares two to see that editing goes on.
class MapFingerprint {
public:
    static std::uint64_t Of(const CNetworkEntityContainer& map);
};
