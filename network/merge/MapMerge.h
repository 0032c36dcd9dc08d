// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "network/interchange/PlainMap.h"

struct MapMergeResult {
    PlainMap map;
    // One line per conflict, in the order of the merged map (paper, symbols, links).
    std::vector<std::string> conflicts;
};

// The three-way merge of two maps made from one base, as a version control merge asks for it.
// Symbols are the same symbol by name, links the same link by the names at their ends (in either
// direction), the paper is one thing. A change made on one side only is taken; the same change on
// both sides is taken once; a thing changed differently on both sides, added differently on both,
// or deleted on one side and changed on the other is a conflict, and ours is kept. A link whose
// symbol is gone from the merged map is dropped, as a conflict too. The merged map keeps our
// order; what only theirs added follows in their order.
MapMergeResult MergeMaps(const PlainMap& base, const PlainMap& ours, const PlainMap& theirs);
