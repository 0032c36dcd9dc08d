// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/GraphvizText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "network/layout/ArrangeUnits.h"
#include "network/layout/LayoutOccupancy.h"
#include "network/layout/LayoutSpacing.h"

namespace {

// Passes a layout to Graphviz and back: FormatLayoutDot writes the units as a graph, and
// ReadPlainLayout reads their places from Graphviz's plain output. Both build LayoutUnits from
// their input, and a node name such as "u3" is an index into those units, so both calls need the
// same input for the names to match. Reading collects all corners first, has Spread part boxes
// that meet, and only then gives them to ArrangeUnits as a finished arrangement. When something is
// wrong, the error is set and no result is filled in.
constexpr double kPointsPerInch = 72.0;

// Layout sizes are in points, Graphviz's in inches: 90 becomes "1.2500".
CString Inches(double points)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", points / kPointsPerInch);
    return text;
}

// The words of a line of plain output; a quoted word keeps its spaces and escaped quotes.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a space, so lines ending in CR LF give the same words.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        // The quotes stay part of the word, so a quoted "u3" is not a name that UnitNamed accepts.
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\')
                    ++i;
            // Steps over the closing quote. Where that is missing, or a backslash ends the line, i
            // may already be at or past the end, and the minimum brings it back.
            i = std::min(i + 1, line.size());
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
        }
        words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

// The whole word must be a number, so "1.5x" fails. from_chars also reads "inf" and "nan", which
// the last test turns down.
bool Number(std::string_view word, double& value)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// The unit a node name of FormatLayoutDot stands for; -1 for any other name.
int UnitNamed(std::string_view name, int units)
{
    int unit = -1;
    if (name.size() < 2 || name[0] != 'u')
        return -1;
    // from_chars accepts a minus sign, so "u-1" parses and is stopped only by the range test; with
    // 12 units the last valid name is "u11".
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), unit);
    if (error != std::errc() || end != name.data() + name.size() || unit < 0 || unit >= units)
        return -1;
    return unit;
}

// Graphviz prints places with five significant digits: on a large drawing two boxes it kept
// apart may then meet. Spreading the block about its origin parts them without changing its
// shape; false when it does not.
bool Spread(const LayoutUnits& units, std::vector<LayoutPoint>& corners)
{
    constexpr int kSpreads = 12;
    std::vector<LayoutBox> boxes(units.Count());
    // The first pass tests the places as they came, each later one after another growth by a
    // quarter, so the last test sees distances more than 14 times the first.
    for (int attempt = 0; attempt <= kSpreads; ++attempt) {
        LayoutBox room;
        for (int unit = 0; unit < units.Count(); ++unit) {
            boxes[unit] = {corners[unit].x, corners[unit].y, corners[unit].x + units.Width(unit),
                           corners[unit].y + units.Height(unit)};
            room = unit == 0 ? boxes[unit] : room.United(boxes[unit]);
        }
        LayoutOccupancy taken(room, boxes.size());
        bool apart = true;
        // Each box is tested against those taken before it, which covers every pair once; the
        // first meeting ends the pass.
        for (std::size_t unit = 0; unit < boxes.size() && apart; ++unit) {
            apart = taken.IsFree(boxes[unit], 0.0);
            taken.Take(boxes[unit]);
        }
        if (apart)
            return true;
        for (int unit = 0; unit < units.Count(); ++unit) {
            // Scales the centres and leaves the sizes alone: centres at 100 and 140 go to 125 and
            // 175, so 40 between them becomes 50. Two units with the same centre can never part
            // this way, and the result is then false.
            const double x = (corners[unit].x + units.Width(unit) / 2.0) * 1.25;
            const double y = (corners[unit].y + units.Height(unit) / 2.0) * 1.25;
            corners[unit] = {x - units.Width(unit) / 2.0, y - units.Height(unit) / 2.0};
        }
    }
    return false;
}

}

CString FormatLayoutDot(const LayoutInput& input)
{
    const LayoutUnits units(input);
    CString dot = "graph tarnwick {\n";
    // nodesep and ranksep are in inches but sep is in points, so it does not go through Inches. It
    // is a margin around each node, so half the gap on either side adds up to a whole one.
    dot += "graph [nodesep=" + Inches(kLayoutGapX) + ", ranksep=" + Inches(kLayoutGapY) +
           ", overlap=prism, sep=\"+" + std::to_string(static_cast<int>(kLayoutGapX / 2)) + "\", splines=false];\n";
    // The fixed size and the empty label keep Graphviz from growing a box beyond the width and
    // height given below.
    dot += "node [shape=box, fixedsize=true, label=\"\"];\n";
    for (int unit = 0; unit < units.Count(); ++unit)
        dot += "u" + std::to_string(unit) + " [width=" + Inches(units.Width(unit)) +
               ", height=" + Inches(units.Height(unit)) + "];\n";
    // A pair is written from its lower index alone: "u2 -- u5" comes out at unit 2, and unit 5
    // passes over 2.
    for (int unit = 0; unit < units.Count(); ++unit)
        for (int neighbour : units.Neighbours(unit))
            if (neighbour > unit)
                dot += "u" + std::to_string(unit) + " -- u" + std::to_string(neighbour) + ";\n";
    dot += "}\n";
    return dot;
}

// Expects the graph line first, then node and edge lines in any order up to "stop". The first line
// that does not fit ends the reading with an error that gives its number; blank lines are skipped
// but counted.
GraphvizLayout ReadPlainLayout(const LayoutInput& input, const CString& plain)
{
    const LayoutUnits units(input);
    GraphvizLayout read;
    std::vector<LayoutPoint> corners(units.Count());
    std::vector<char> seen(units.Count(), 0);
    int placed = 0;
    double drawingHeight = 0.0;
    bool started = false;
    bool stopped = false;
    std::string_view rest(plain);
    for (int number = 1; !rest.empty() && !stopped; ++number) {
        // A last line without a line end makes find return npos; the minimum turns that into the
        // length, and the one below keeps remove_prefix within the text.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::vector<std::string_view> words = Words(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const CString where = "line " + std::to_string(number);
        if (words.empty())
            continue;
        double scale = 0.0;
        double width = 0.0;
        if (!started) {
            // The scale and width only have to be numbers; the height is kept, because the node
            // lines need it to turn their y over.
            if (words.size() != 4 || words[0] != "graph" || !Number(words[1], scale) || !Number(words[2], width) ||
                !Number(words[3], drawingHeight)) {
                read.error = where + " should give the size of the drawing";
                return read;
            }
            started = true;
        } else if (words[0] == "node") {
            double x = 0.0;
            double y = 0.0;
            // The word count is tested first, since the name and both coordinates are read by
            // index.
            const int unit = words.size() >= 4 ? UnitNamed(words[1], units.Count()) : -1;
            if (unit < 0 || !Number(words[2], x) || !Number(words[3], y)) {
                read.error = where + " is not the place of a symbol";
                return read;
            }
            // Refusing a second place keeps placed equal to the number of different units seen, on
            // which the comparison with Count after the loop rests.
            if (seen[unit]) {
                read.error = where + " places a symbol a second time";
                return read;
            }
            seen[unit] = 1;
            ++placed;
            // Graphviz gives the centre in inches with y going up, the layout wants the top-left
            // corner in points with y going down. In a drawing 5 high, a unit 36 points tall at y
            // 4 gets (5 - 4) * 72 - 18 = 54.
            corners[unit] = {x * kPointsPerInch - units.Width(unit) / 2.0,
                             (drawingHeight - y) * kPointsPerInch - units.Height(unit) / 2.0};
        } else if (words[0] == "stop") {
            stopped = true;
        } else if (words[0] != "edge") {
            read.error = where + " is not part of a layout";
            return read;
        }
    }
    // The order picks the most telling message: output without a graph line would otherwise be
    // reported as missing symbols.
    if (!started)
        read.error = "the output holds no layout";
    else if (placed != units.Count())
        read.error = "the output gives no place to " + std::to_string(units.Count() - placed) + " of " +
                     std::to_string(units.Count()) + " symbols";
    else if (!stopped)
        read.error = "the output ends early";
    if (!read.error.empty())
        return read;
    // Changes the corners in place, so it has to come before they are handed on.
    if (!Spread(units, corners)) {
        read.error = "it put symbols on top of one another";
        return read;
    }
    // Stands in for a computed arrangement: it ignores its arguments and returns the corners read.
    // They are indexed by unit, so whichever subset is asked for finds its own.
    const auto given = [&corners](const LayoutUnits&, const std::vector<int>&) { return corners; };
    read.result = ArrangeUnits(units, input.onlyNew, given, BlockAnchor::TopLeft);
    return read;
}
