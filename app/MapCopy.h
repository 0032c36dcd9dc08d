#pragma once

#include <memory>

class CNetworkEntityContainer;

// A map of its own for a painter: the same objects in the same order (each a CloneEntity, so
// with the same names), the same links and paper. Painting changes the objects it paints (their
// zoom, their selection), so painters on several threads each paint a copy.
class MapCopy {
public:
    static std::unique_ptr<CNetworkEntityContainer> Of(const CNetworkEntityContainer& map);
};
