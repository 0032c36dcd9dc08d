// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/interchange/GraphmlWriter.h"

#include <unordered_map>

#include "network/DeviceKind.h"
#include "network/interchange/DeviceShapes.h"
#include "network/interchange/InterchangeNames.h"
#include "network/interchange/PlainMap.h"
#include "network/interchange/XmlOut.h"

namespace {

// Turns a PlainMap into one GraphML string, appended front to back to a single buffer. The key
// declarations go out first, and AppendKeys returns the table of property ids that AppendNode then
// looks up, so it has to run over the same map before a node is written. Nodes and edges refer to
// one another by position: symbol 3 is written as "n3", and an edge takes its ends from
// LinkEndIndices, which gives indices into the same list. Names, titles, labels and property texts
// go through the XML escaping, while the ids made here are appended as they are.
struct Key {
    const char* id;
    const char* domain;
    const char* name;
    const char* type;
};

// AppendNode and FormatGraphml repeat these ids as literals, so a changed id needs its AppendData
// call changed with it. They share the document with "d0", "d1" and the "p" ids of PropertyKeys
// and must differ from all of those.
constexpr Key kKeys[] = {
    {"t0", "node", GraphmlName::kName, "string"},     {"t1", "node", GraphmlName::kKind, "string"},
    {"t2", "node", GraphmlName::kPicture, "int"},     {"t3", "node", GraphmlName::kGroup, "int"},
    {"t4", "graph", GraphmlName::kPaper, "string"},
};

// The key goes out unescaped, so it must be one of the ids declared by AppendKeys.
void AppendData(std::string& out, std::string_view key, std::string_view text)
{
    out += "<data key=\"";
    out += key;
    out += "\">";
    AppendXmlEscaped(out, text);
    out += "</data>";
}

void AppendIntegerData(std::string& out, std::string_view key, long long value)
{
    std::string text;
    AppendInteger(text, value);
    AppendData(out, key, text);
}

// One key per property key, in the order they first appear, named "p0", "p1", ... Maps have few
// distinct keys, which a look along the list finds sooner than a hash of each key would.
class PropertyKeys {
public:
    // The id of the key; none when it has none yet.
    const std::string* Find(const CString& key) const
    {
        // The index stays empty up to kListed keys, so an empty index means that the list has to
        // be searched, and an empty list gives null.
        if (m_index.empty()) {
            for (const auto& [known, id] : m_keys)
                if (known == key)
                    return &id;
            return nullptr;
        }
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_keys[it->second].second;
    }
    // Does not look for the key itself: the caller must have asked Find first, or the key gets a
    // second id. The reference points into m_keys, whose entries the next Add may move, so use it
    // at once.
    const std::string& Add(const CString& key)
    {
        std::string id = "p";
        AppendInteger(id, static_cast<long long>(m_keys.size()));
        m_keys.emplace_back(key, std::move(id));
        if (m_keys.size() > kListed) {
            // Starts at the index's own size and so catches up by itself: the 17th key finds the
            // index empty and enters 0 to 16, the 18th enters 17 alone.
            for (std::size_t i = m_index.size(); i < m_keys.size(); ++i)
                m_index.emplace(m_keys[i].first, i);
        }
        return m_keys.back().second;
    }

private:
    static constexpr std::size_t kListed = 16;
    std::vector<std::pair<CString, std::string>> m_keys;
    std::unordered_map<CString, std::size_t> m_index;
};

PropertyKeys AppendKeys(std::string& out, const PlainMap& map)
{
    out += "  <key id=\"d0\" for=\"node\" yfiles.type=\"nodegraphics\"/>\n"
           "  <key id=\"d1\" for=\"edge\" yfiles.type=\"edgegraphics\"/>\n";
    for (const Key& key : kKeys) {
        out += "  <key id=\"";
        out += key.id;
        out += "\" for=\"";
        out += key.domain;
        out += '"';
        AppendXmlAttribute(out, "attr.name", key.name);
        out += " attr.type=\"";
        out += key.type;
        out += "\"/>\n";
    }
    PropertyKeys keys;
    for (const PlainSymbol& symbol : map.symbols) {
        for (const auto& property : symbol.properties) {
            // A key met before, on this symbol or an earlier one, is already declared; declaring
            // it again would give one name two ids.
            if (keys.Find(property.first))
                continue;
            out += "  <key id=\"" + keys.Add(property.first) + "\" for=\"node\"";
            AppendXmlAttribute(out, "attr.name", GraphmlName::kPropertyPrefix + property.first);
            out += " attr.type=\"string\"/>\n";
        }
    }
    return keys;
}

void AppendNode(std::string& out, const PlainSymbol& symbol, std::size_t index, const PropertyKeys& keys)
{
    out += "<node id=\"n";
    AppendInteger(out, static_cast<long long>(index));
    out += "\"><data key=\"d0\"><y:ShapeNode><y:Geometry";
    AppendXmlNumberAttribute(out, "x", symbol.left);
    AppendXmlNumberAttribute(out, "y", symbol.top);
    // The geometry wants a size where the symbol holds its edges: left 10 and right 74 become x 10
    // and width 64.
    AppendXmlNumberAttribute(out, "width", symbol.right - symbol.left);
    AppendXmlNumberAttribute(out, "height", symbol.bottom - symbol.top);
    out += "/><y:NodeLabel modelName=\"sides\" modelPosition=\"s\">";
    AppendXmlEscaped(out, symbol.title);
    out += "</y:NodeLabel></y:ShapeNode></data>";
    AppendData(out, "t0", symbol.name);
    const std::string_view kind = DeviceKindName(symbol.picture);
    if (!kind.empty())
        AppendData(out, "t1", kind);
    // Tested apart from the kind's name above, so a node may carry the name, the number or both.
    if (!KindNameKeepsPicture(symbol.picture))
        AppendIntegerData(out, "t2", symbol.picture);
    // Group 0 is left out; a ForeignVertex without a group holds 0 as well.
    if (symbol.group != 0)
        AppendIntegerData(out, "t3", symbol.group);
    // The result of Find is used without a null check. That holds because AppendKeys has added the
    // property keys of every symbol in the map.
    for (const auto& [key, value] : symbol.properties)
        AppendData(out, *keys.Find(key), value);
    out += "</node>\n";
}

void AppendEdgeLabel(std::string& out, std::string_view position, std::string_view text)
{
    out += "<y:EdgeLabel modelName=\"three_center\" modelPosition=\"";
    out += position;
    out += "\">";
    AppendXmlEscaped(out, text);
    out += "</y:EdgeLabel>";
}

// The ends are indices into the map's symbols and must not be negative: -1 would name a node "n-1"
// that is not in the file. FormatGraphml checks this before the call.
void AppendEdge(std::string& out, const PlainLink& link, std::size_t index, std::pair<int, int> ends)
{
    out += "<edge id=\"e";
    AppendInteger(out, static_cast<long long>(index));
    out += "\" source=\"n";
    AppendInteger(out, ends.first);
    out += "\" target=\"n";
    AppendInteger(out, ends.second);
    out += "\"><data key=\"d1\"><y:PolyLineEdge><y:Arrows source=\"none\" target=\"none\"/>";
    if (!link.label.empty())
        AppendEdgeLabel(out, "center", link.label);
    if (!link.fromEnd.empty())
        AppendEdgeLabel(out, "scentr", link.fromEnd);
    if (!link.toEnd.empty())
        AppendEdgeLabel(out, "tcentr", link.toEnd);
    out += "</y:PolyLineEdge></data></edge>\n";
}

}

std::string FormatGraphml(const PlainMap& map)
{
    std::string out;
    // More than the file needs: pages of the reserve that are never written cost nothing, and a
    // second allocation would copy the whole file.
    out.reserve(1024 + map.symbols.size() * 1024 + map.links.size() * 512);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:y=\"http://www.yworks.com/xml/graphml\" xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns"
           " http://www.yworks.com/xml/schema/graphml/1.1/ygraphml.xsd\">\n";
    const PropertyKeys keys = AppendKeys(out, map);
    out += "  <graph id=\"G\" edgedefault=\"undirected\">\n";
    // The paper travels as "cx,cy", so 800 by 600 reads "800,600". Its key is declared for the
    // graph, which is why it stands directly inside the graph element and not in a node.
    std::string paper;
    AppendInteger(paper, map.paper.cx);
    paper += ',';
    AppendInteger(paper, map.paper.cy);
    AppendData(out, "t4", paper);
    out += '\n';
    for (std::size_t i = 0; i < map.symbols.size(); ++i)
        AppendNode(out, map.symbols[i], i, keys);
    const std::vector<std::pair<int, int>> ends = map.LinkEndIndices();
    // A link that is passed over still uses up its index: when the second of three links lacks an
    // end, the edges are "e0" and "e2".
    for (std::size_t i = 0; i < map.links.size(); ++i)
        if (ends[i].first >= 0 && ends[i].second >= 0)
            AppendEdge(out, map.links[i], i, ends[i]);
    out += "  </graph>\n</graphml>\n";
    return out;
}
