// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/interchange/ForeignGraph.h"

#include <algorithm>
#include <unordered_map>

#include "network/DeviceKind.h"
#include "network/NetworkConstants.h"
#include "network/UniqueName.h"
#include "network/interchange/DeviceShapes.h"

namespace {

// The smallest symbol, and the pitch of the row that vertices without a place go to.
constexpr double kDefaultWidth = 32.0;
// Stands in for a missing height both when the symbol is built and when the lowest edge is sought,
// so the two agree.
constexpr double kDefaultHeight = 44.0;
// Used as the step along the row and as the gap above it; with the default width of 32, neighbours
// stand 48 apart.
constexpr double kRowPitch = 80.0;

// A link record writes the names as they are, so a name holding its separators breaks it.
bool CanNameInRecords(const CString& name)
{
    return !name.empty() && name.find_first_of(",;:\r\n") == CString::npos;
}

// A CR LF pair stays as it is, while a lone CR or LF becomes a space, so the length does not
// change.
CString RecordSafe(CString text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        // Steps past the LF of the pair, which would otherwise be replaced on the next turn.
        if (pair)
            ++i;
        else if (text[i] == '\r' || text[i] == '\n')
            text[i] = ' ';
    }
    return text;
}

// The most exact source wins: the number itself, taken unchecked, then the kind's name, then the
// words in the draw.io shape, and a client when none of them tells.
int PictureOf(const ForeignVertex& vertex)
{
    if (vertex.picture)
        return *vertex.picture;
    if (const int kind = DeviceKindFromName(vertex.kind); kind != 0)
        return kind;
    if (const int shape = PictureOfDrawioStyle(vertex.style); shape != 0)
        return shape;
    return SYMBOL_CLIENT;
}

}

ForeignImport MapOfForeignGraph(const ForeignGraph& graph, CSize defaultPaper)
{
    ForeignImport result;
    result.skipped = graph.skipped;
    PlainMap& map = result.map;
    map.paper = graph.paper.value_or(defaultPaper);

    // This pass has to end before the main loop calls NewUniqueName: a later vertex may carry the
    // very name that would be made up for an earlier one.
    for (const ForeignVertex& vertex : graph.vertices)
        if (CanNameInRecords(vertex.name))
            MoveUniqueNamePast(vertex.name);
    // Finds the lowest bottom edge of the vertices that have a y. One at y 100 without a height
    // ends at 144, which puts the row of unplaced vertices at 224.
    double below = 0.0;
    for (const ForeignVertex& vertex : graph.vertices)
        if (vertex.y)
            below = std::max(below, *vertex.y + vertex.height.value_or(kDefaultHeight));
    double nextFree = 0.0;

    std::unordered_map<std::string, std::size_t> byId;
    map.symbols.reserve(graph.vertices.size());
    for (const ForeignVertex& vertex : graph.vertices) {
        PlainSymbol symbol;
        symbol.name = CanNameInRecords(vertex.name) ? vertex.name : NewUniqueName();
        const double width = vertex.width.value_or(kDefaultWidth);
        const double height = vertex.height.value_or(kDefaultHeight);
        double x = vertex.x.value_or(0.0);
        double y = vertex.y.value_or(0.0);
        // One missing coordinate is enough to send a vertex to the row, and the one it has is
        // dropped. The row's places are x 0, 80, 160 and so on.
        if (!vertex.x || !vertex.y) {
            x = nextFree;
            y = below + kRowPitch;
            nextFree += kRowPitch;
        }
        symbol.left = x;
        symbol.top = y;
        symbol.right = x + width;
        symbol.bottom = y + height;
        symbol.title = RecordSafe(vertex.title);
        symbol.group = vertex.group;
        symbol.picture = PictureOf(vertex);
        for (const auto& [key, value] : vertex.properties)
            symbol.properties.emplace_back(RecordSafe(key), RecordSafe(value));
        // Must come before push_back, while the size is still the new symbol's index. When an id
        // occurs twice, emplace keeps the first, and edges go to that symbol.
        byId.emplace(vertex.id, map.symbols.size());
        map.symbols.push_back(std::move(symbol));
    }

    map.links.reserve(graph.edges.size());
    for (const ForeignEdge& edge : graph.edges) {
        auto source = byId.find(edge.source);
        auto target = byId.find(edge.target);
        // An edge with an unknown end or with both ends on one symbol makes no link; it adds to
        // the count that the graph's reader began.
        if (source == byId.end() || target == byId.end() || source->second == target->second) {
            ++result.skipped;
            continue;
        }
        // The names come from the symbols and not from the vertices, because a vertex's own name
        // may have been replaced by a new one.
        map.links.push_back({map.symbols[source->second].name, map.symbols[target->second].name, RecordSafe(edge.label),
                             RecordSafe(edge.fromEnd), RecordSafe(edge.toEnd)});
    }
    return result;
}
