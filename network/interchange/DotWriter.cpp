// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/interchange/DotWriter.h"

#include "network/DeviceKind.h"
#include "network/interchange/NumberText.h"
#include "network/interchange/PlainMap.h"

namespace {

// For width and height alone: a symbol 36 units wide is written as 0.5, while pos stays in points.
constexpr double kPointsPerInch = 72.0;

// The comma comes first, so this must follow another attribute inside the brackets. The name is
// written unquoted and has to be a plain DOT identifier; the text is quoted and escaped.
void AppendAttribute(std::string& out, std::string_view name, std::string_view text)
{
    out += ", ";
    out += name;
    out += '=';
    AppendDotString(out, text);
}

void AppendNode(std::string& out, const PlainSymbol& symbol, std::size_t index, double top)
{
    // The node is called after its index in the map's symbols, the same number that AppendEdge
    // writes for a link's end.
    out += "  n";
    AppendInteger(out, static_cast<long long>(index));
    out += " [label=";
    AppendDotString(out, symbol.title);
    out += ", pos=\"";
    AppendShortest(out, (symbol.left + symbol.right) / 2);
    out += ',';
    // The map's y grows downwards, DOT's upwards. On paper 800 high, a symbol from 100 to 144 has
    // its centre at 122 and is written at 678.
    AppendShortest(out, top - (symbol.top + symbol.bottom) / 2);
    // The exclamation mark pins the node at this position.
    out += "!\", width=";
    AppendShortest(out, (symbol.right - symbol.left) / kPointsPerInch);
    out += ", height=";
    AppendShortest(out, (symbol.bottom - symbol.top) / kPointsPerInch);
    AppendAttribute(out, "tarnwick_name", symbol.name);
    const std::string_view kind = DeviceKindName(symbol.picture);
    if (!kind.empty())
        AppendAttribute(out, "tarnwick_kind", kind);
    out += "];\n";
}

void AppendEdge(std::string& out, const PlainLink& link, std::pair<int, int> ends)
{
    out += "  n";
    AppendInteger(out, ends.first);
    // The from end is written first, which makes it the edge's tail even in an undirected graph;
    // taillabel and headlabel below rely on this order.
    out += " -- n";
    AppendInteger(out, ends.second);
    out += " [label=";
    AppendDotString(out, link.label);
    if (!link.fromEnd.empty())
        AppendAttribute(out, "taillabel", link.fromEnd);
    if (!link.toEnd.empty())
        AppendAttribute(out, "headlabel", link.toEnd);
    out += "];\n";
}

}

void AppendDotString(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An unescaped backslash would start a Graphviz escape: \N in a label, for one, is
        // replaced by the node's name.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            // A CR LF pair is one line end.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // Writes a backslash and the letter n, not a real line end. A lone CR or LF gives one
            // as well.
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string FormatDot(const PlainMap& map)
{
    std::string out;
    // More than the file needs: pages of the reserve that are never written cost nothing.
    out.reserve(1024 + map.symbols.size() * 512 + map.links.size() * 256);
    out += "graph tarnwick {\n  node [shape=box, fixedsize=true];\n  edge [dir=none];\n";
    const double top = map.paper.cy;
    for (std::size_t i = 0; i < map.symbols.size(); ++i)
        AppendNode(out, map.symbols[i], i, top);
    // Runs parallel to map.links; a negative index marks an end without a symbol, and that link is
    // passed over.
    const std::vector<std::pair<int, int>> ends = map.LinkEndIndices();
    for (std::size_t i = 0; i < map.links.size(); ++i)
        if (ends[i].first >= 0 && ends[i].second >= 0)
            AppendEdge(out, map.links[i], ends[i]);
    out += "}\n";
    return out;
}
