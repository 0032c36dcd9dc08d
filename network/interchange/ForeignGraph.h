// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/interchange/PlainMap.h"
#include "platform/CSize.h"
#include "platform/CString.h"

// What a reader of another program's graph file found, before it is a map: vertices and edges
// under the file's own ids, with whatever of our own data the file carried.
struct ForeignVertex {
    std::string id;
    // Top-left corner and size; none where the file gives none.
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    CString title;
    // Our own data, empty or none where the file has none.
    CString name;
    CString kind;
    std::optional<int> picture;
    int group = 0;
    // The file's own shape (a draw.io style), for the kind when our data does not say.
    std::string style;
    std::vector<std::pair<CString, CString>> properties;
};

struct ForeignEdge {
    std::string source;
    std::string target;
    CString label;
    CString fromEnd;
    CString toEnd;
};

struct ForeignGraph {
    std::optional<CSize> paper;
    std::vector<ForeignVertex> vertices;
    std::vector<ForeignEdge> edges;
    // What the reader met that has no place in a map (groups, extra labels, nested graphs, ...).
    std::size_t skipped = 0;
};

struct ForeignImport {
    PlainMap map;
    // The reader's count and the edges that join no two vertices.
    std::size_t skipped = 0;
};

// The map the graph stands for. Vertices become symbols in file order: the picture from our own
// number, else our kind, else the shape's words, else a client; the name from our data when it
// can stand in a link record, else a fresh one past every name kept; a vertex without a place
// goes to a free row below the others, one without a size gets the smallest symbol's. Edges
// between two different vertices become links. Line ends in texts that a record cannot hold
// (a lone CR or LF) become spaces. The paper is the file's, else the one given.
ForeignImport MapOfForeignGraph(const ForeignGraph& graph, CSize defaultPaper);
