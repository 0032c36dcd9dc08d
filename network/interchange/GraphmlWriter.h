// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct PlainMap;

// The map as GraphML with yEd's extensions: each symbol a node with a shape node of its bounds and
// its title as the node label, each link an undirected edge with its labels as edge labels (the
// middle one at the centre, the end labels near their ends). yEd renumbers the ids, so the
// symbol's name, kind, picture, group and properties, the link's labels and the paper travel as
// data keys too. A link whose end names no symbol has no place in the file.
std::string FormatGraphml(const PlainMap& map);
