// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

struct PlainMap;

// The map as an undirected Graphviz graph that `neato -n2` draws where the map has it: each
// symbol a fixed-size box at its centre, in points with y up (one paper unit is one point; the
// paper's top edge is y = paper height), its size in inches; titles as labels, the name and kind
// as attributes of their own; each link an edge with its middle label as the label and its end
// labels as tail and head labels. A link whose end names no symbol has no place in the file.
std::string FormatDot(const PlainMap& map);

// Appends the text as a double-quoted DOT string whose label shows it as it is: quotes and
// backslashes escaped, line ends as Graphviz's line breaks.
void AppendDotString(std::string& out, std::string_view text);
