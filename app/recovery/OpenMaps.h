// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class AutosavedMap;

// The maps the user has open, which the autosave watches. The application implements it.
class OpenMaps {
public:
    // Every open map, in the order they were opened.
    virtual std::vector<AutosavedMap*> GetOpenMaps() const = 0;

protected:
    ~OpenMaps() = default;
};
