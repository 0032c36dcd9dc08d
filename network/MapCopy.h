// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class CNetworkEntityContainer;

// A map of its own for an export that runs while the user goes on editing: the same objects in
// the same order (each a CloneEntity, so with the same names), the same links and paper, its
// titles drawn the same way. The
// export's painters then all read the one copy.
class MapCopy {
public:
    static std::unique_ptr<CNetworkEntityContainer> Of(const CNetworkEntityContainer& map);
};
