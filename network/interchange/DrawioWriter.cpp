// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/interchange/DrawioWriter.h"

#include <algorithm>
#include <array>

#include "network/DeviceKind.h"
#include "network/interchange/DeviceShapes.h"
#include "network/interchange/InterchangeNames.h"
#include "network/interchange/PlainMap.h"
#include "network/interchange/XmlOut.h"

namespace {

// Attributes draw.io itself gives a meaning on an <object>.
constexpr std::array<std::string_view, 6> kDrawioAttributes = {"id", "label", "placeholders", "tooltip", "link", "tags"};

// Serves both ways: a digit's place in the string is its value. It holds lower case alone, so
// DrawioPropertyKey does not read "6C" as hex.
constexpr std::string_view kHexDigits = "0123456789abcdef";

// A narrow ASCII part of what XML allows as a name: "rack-2" passes, while "2nd", "os version", a
// name with a colon and the empty name do not.
bool IsPlainName(std::string_view name)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; };
    if (name.empty() || !letter(name.front()))
        return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char c) { return letter(c) || digit(c); });
}

// The first two tests look at the beginning, the last at the whole name: "link" is taken, "links"
// is free. XML reserves names that begin with "xml".
bool IsTaken(std::string_view name)
{
    return name.starts_with("tarnwick") || name.starts_with("xml") ||
           std::find(kDrawioAttributes.begin(), kDrawioAttributes.end(), name) != kDrawioAttributes.end();
}

void AppendVertex(std::string& out, const PlainSymbol& symbol, std::size_t index)
{
    // The id is "n" and the symbol's index; AppendEdge builds the same text for source and target,
    // so the two must change together.
    out += "<object";
    out += " id=\"n";
    AppendInteger(out, static_cast<long long>(index));
    out += '"';
    AppendXmlAttribute(out, "label", symbol.title);
    AppendXmlAttribute(out, DrawioName::kName, symbol.name);
    const std::string_view kind = DeviceKindName(symbol.picture);
    if (!kind.empty())
        AppendXmlAttribute(out, DrawioName::kKind, kind);
    // The number is written just where the kind's name would not lead back to it, or where there
    // is no name.
    if (!KindNameKeepsPicture(symbol.picture))
        AppendXmlIntegerAttribute(out, DrawioName::kPicture, symbol.picture);
    // Group 0 stands for no group and is left out.
    if (symbol.group != 0)
        AppendXmlIntegerAttribute(out, DrawioName::kGroup, symbol.group);
    // The keys go through DrawioPropertyAttribute so that a property called "label" does not write
    // a second label attribute, which would make the XML malformed.
    for (const auto& [key, value] : symbol.properties)
        AppendXmlAttribute(out, DrawioPropertyAttribute(key), value);
    out += "><mxCell style=\"shape=";
    out += DrawioShapeOf(symbol.picture);
    out += ";verticalLabelPosition=bottom;verticalAlign=top;\" vertex=\"1\" parent=\"1\"><mxGeometry";
    // The geometry counts from the top left corner with y downwards, as the map does, so nothing
    // is flipped or centred here.
    AppendXmlNumberAttribute(out, "x", symbol.left);
    AppendXmlNumberAttribute(out, "y", symbol.top);
    AppendXmlNumberAttribute(out, "width", symbol.right - symbol.left);
    AppendXmlNumberAttribute(out, "height", symbol.bottom - symbol.top);
    out += " as=\"geometry\"/></mxCell></object>\n";
}

// A label of the edge at the relative place along it (-1 at the source, 1 at the target).
void AppendEdgeLabel(std::string& out, std::string_view edge, std::string_view end, std::string_view text, std::string_view x)
{
    // The label's id is the edge's with a suffix, such as "e3-from". Having the edge as its parent
    // is what makes x a place along that edge.
    out += "<mxCell id=\"";
    out += edge;
    out += end;
    out += '"';
    AppendXmlAttribute(out, "value", text);
    out += " style=\"edgeLabel;\" vertex=\"1\" connectable=\"0\" parent=\"";
    out += edge;
    out += "\"><mxGeometry x=\"";
    out += x;
    out += "\" relative=\"1\" as=\"geometry\"/></mxCell>\n";
}

void AppendEdge(std::string& out, const PlainLink& link, std::size_t index, std::pair<int, int> ends)
{
    // Kept in a string of its own because the end labels need it as their parent. The letter keeps
    // edge ids apart from the vertices' "n" ids and from the cells "0" and "1".
    std::string id = "e";
    AppendInteger(id, static_cast<long long>(index));
    out += "<mxCell id=\"";
    out += id;
    out += '"';
    AppendXmlAttribute(out, "value", link.label);
    out += " style=\"endArrow=none;\" edge=\"1\" parent=\"1\" source=\"n";
    AppendInteger(out, ends.first);
    out += "\" target=\"n";
    AppendInteger(out, ends.second);
    out += "\"><mxGeometry relative=\"1\" as=\"geometry\"/></mxCell>\n";
    // The scale runs from -1 to 1, so -0.8 lies a tenth of the edge's length from the source, and
    // 0.8 as far from the target.
    if (!link.fromEnd.empty())
        AppendEdgeLabel(out, id, "-from", link.fromEnd, "-0.8");
    if (!link.toEnd.empty())
        AppendEdgeLabel(out, id, "-to", link.toEnd, "0.8");
}

}

std::string DrawioPropertyAttribute(std::string_view key)
{
    if (IsPlainName(key) && !IsTaken(key))
        return std::string(key);
    std::string name = DrawioName::kEncodedKey;
    // Each byte becomes two digits, so any key turns into valid name characters: "link" gives
    // 6c696e6b after the prefix.
    for (char c : key) {
        // A plain char may be negative for bytes above 127, and shifting it would give an index
        // outside the digits.
        const auto byte = static_cast<unsigned char>(c);
        name += kHexDigits[byte >> 4];
        name += kHexDigits[byte & 0xF];
    }
    return name;
}

CString DrawioPropertyKey(std::string_view attribute)
{
    const std::string_view prefix = DrawioName::kEncodedKey;
    // Without the prefix the attribute's name is the key itself, as DrawioPropertyAttribute left
    // it.
    if (!attribute.starts_with(prefix))
        return CString(attribute);
    attribute.remove_prefix(prefix.size());
    CString key;
    // For a character that is no digit, find gives npos, which becomes -1 as an int; the test
    // below relies on that.
    const auto value = [](char c) { return static_cast<int>(kHexDigits.find(c)); };
    for (std::size_t i = 0; i + 1 < attribute.size(); i += 2) {
        const int high = value(attribute[i]);
        const int low = value(attribute[i + 1]);
        // A name that has the prefix but no hex after it is not an encoded key, so it comes back
        // whole, with the prefix put in front again.
        if (high < 0 || low < 0)
            return CString(prefix) + CString(attribute);
        // The reverse of the encoding: "6c" is 6 * 16 + 12 = 108, the letter l.
        key += static_cast<char>(high * 16 + low);
    }
    return key;
}

std::string FormatDrawio(const PlainMap& map)
{
    std::string out;
    // More than the file needs: pages of the reserve that are never written cost nothing, and a
    // second allocation would copy the whole file.
    out.reserve(1024 + map.symbols.size() * 1024 + map.links.size() * 768);
    out += "<mxfile host=\"Tarnwick\" type=\"device\">\n  <diagram id=\"tarnwick-map\" name=\"Map\">\n    <mxGraphModel";
    out += " grid=\"1\" gridSize=\"10\" page=\"1\"";
    out += " pageWidth=\"";
    AppendInteger(out, map.paper.cx);
    out += "\" pageHeight=\"";
    AppendInteger(out, map.paper.cy);
    // Cell 0 is the model's root and cell 1 its default layer. They must come with these ids,
    // since the vertices and edges name "1" as their parent.
    out += "\">\n      <root>\n        <mxCell id=\"0\"/>\n        <mxCell id=\"1\" parent=\"0\"/>\n";
    for (std::size_t i = 0; i < map.symbols.size(); ++i)
        AppendVertex(out, map.symbols[i], i);
    const std::vector<std::pair<int, int>> ends = map.LinkEndIndices();
    // An edge keeps its link's index in its id, so a link that is left out leaves a gap in the
    // numbers but no id is used twice.
    for (std::size_t i = 0; i < map.links.size(); ++i)
        if (ends[i].first >= 0 && ends[i].second >= 0)
            AppendEdge(out, map.links[i], i, ends[i]);
    out += "      </root>\n    </mxGraphModel>\n  </diagram>\n</mxfile>\n";
    return out;
}
