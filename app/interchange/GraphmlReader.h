// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "network/interchange/ForeignGraph.h"

// Reads the first graph of a GraphML file: ours, yEd's (shape node geometry and labels, edge
// labels placed at the centre or near an end), or plain GraphML whose nodes carry their place in
// data keys named x, y, width and height and their title in one named label, name or title (an
// edge's in one named label). A node's other data become its properties.
// Nested graphs, hyperedges, ports and further graphs are counted as skipped. None, with *error
// set, for a file that is no GraphML or breaks the reading rules (see SafeXml).
class GraphmlReader {
public:
    static std::optional<ForeignGraph> Read(std::string_view bytes, QString* error);
};
