// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interchange/GraphmlReader.h"

#include <QByteArray>
#include <QHash>
#include <QXmlStreamReader>

#include <cstring>


#include "app/interchange/SafeXml.h"
#include "network/interchange/InterchangeNames.h"
#include "platform/qt/paint/QtText.h"

namespace {

// Turns a GraphML document into a ForeignGraph, whether its values stand in plain data elements or
// in yEd's graphics. Reader first collects the key declarations, which say what the data elements
// mean, then walks the first graph, and each node and edge asks those keys as its data goes by.
// Keys must therefore stand before the graph. The functions share one XML reader, and each leaves
// it at the end of the element it was called for, which the loops around them depend on. Errors
// stay in that reader until GraphmlReader::Read reports them.
struct Key {
    QString name;
    // yEd's "nodegraphics" or "edgegraphics"; empty for a key of plain data.
    QString graphics;
};

bool Is(const QString& name, const char* ours) { return name == QLatin1StringView(ours); }

// Borrows the XML reader for one document, starting inside the root element. The false results
// only stop the walk; the reason is in the reader's error.
class Reader {
public:
    explicit Reader(QXmlStreamReader& xml) : m_xml(xml) {}

    bool Read(ForeignGraph& graph)
    {
        bool graphRead = false;
        while (SafeXml::Next(m_xml)) {
            if (!m_xml.isStartElement())
                continue;
            const QStringView name = m_xml.name();
            if (name == u"key") {
                const QXmlStreamAttributes a = m_xml.attributes();
                // A key without a name or a graphics type is stored with that part empty, and the
                // data handlers treat empty as no match.
                m_keys.insert(a.value(QLatin1String("id")).toString(), {a.value(QLatin1String("attr.name")).toString(), a.value(QLatin1String("yfiles.type")).toString()});
                if (!SafeXml::Skip(m_xml))
                    return false;
            } else if (name == u"graph" && !graphRead) {
                // Set before reading, so that a further graph on the same level goes to the branch
                // below, where it counts as one skipped item whatever its size.
                graphRead = true;
                if (!ReadGraph(graph))
                    return false;
            } else if (name == u"graph") {
                ++graph.skipped;
                if (!SafeXml::Skip(m_xml))
                    return false;
            }
        }
        if (m_xml.hasError())
            return false;
        // A sound document without a graph is refused too, with an error raised on the reader so
        // that the caller has one place to look.
        if (!graphRead)
            m_xml.raiseError(QStringLiteral("the file holds no graph"));
        return !m_xml.hasError();
    }

private:
    // Calls handle(key) at each <data> child of the element the reader stands in, to its end;
    // handle reads the data element to its end. Other children (nested graphs, ports) are skipped
    // and counted.
    template <typename Handle>
    bool ForEachData(ForeignGraph& graph, Handle handle)
    {
        // The handler and Skip both consume a child with its end tag, so the first end tag met
        // here belongs to the node or edge itself. A handler that stopped early would end the loop
        // too soon.
        while (SafeXml::Next(m_xml) && !m_xml.isEndElement()) {
            if (!m_xml.isStartElement())
                continue;
            if (m_xml.name() != u"data") {
                ++graph.skipped;
                if (!SafeXml::Skip(m_xml))
                    return false;
                continue;
            }
            // An id that was not declared yields a Key with both parts empty; its text is then
            // read and dropped, not counted as skipped.
            if (!handle(m_keys.value(m_xml.attributes().value(QLatin1String("key")).toString())))
                return false;
        }
        return !m_xml.hasError();
    }

    // Nodes and edges may come in either order, as an edge keeps the ids of its ends and is not
    // matched against the nodes here.
    bool ReadGraph(ForeignGraph& graph)
    {
        while (SafeXml::Next(m_xml) && !m_xml.isEndElement()) {
            if (!m_xml.isStartElement())
                continue;
            const QStringView name = m_xml.name();
            bool ok = true;
            if (name == u"node") {
                ok = ReadNode(graph);
            } else if (name == u"edge") {
                ok = ReadEdge(graph);
            } else if (name == u"data") {
                const Key key = m_keys.value(m_xml.attributes().value(QLatin1String("key")).toString());
                QString text;
                ok = SafeXml::ReadText(m_xml, text);
                const QStringList sides = text.split(QLatin1Char(','));
                // Two numbers with a comma between them, such as "800,600"; a different count of
                // parts leaves the paper as it was. A part that is no number becomes 0.
                if (ok && Is(key.name, GraphmlName::kPaper) && sides.size() == 2)
                    graph.paper = CSize(sides[0].trimmed().toInt(), sides[1].trimmed().toInt());
            } else {
                // Other children, a hyperedge for example, are counted one by one and passed over.
                ++graph.skipped;
                ok = SafeXml::Skip(m_xml);
            }
            if (!ok)
                return false;
        }
        return !m_xml.hasError();
    }

    bool ReadNode(ForeignGraph& graph)
    {
        ForeignVertex vertex;
        vertex.id = FromQString(m_xml.attributes().value(QLatin1String("id")).toString());
        // The two kinds of label are kept apart while reading, since the data elements may come in
        // either order and the graphics label has to win.
        std::optional<CString> nodeLabel;
        std::optional<CString> plainLabel;
        const bool read = ForEachData(graph, [&](const Key& key) {
            // The graphics hold nested elements instead of text, so they take a reading function
            // of their own.
            if (key.graphics == u"nodegraphics")
                return ReadNodeGraphics(vertex, nodeLabel);
            QString text;
            if (!SafeXml::ReadText(m_xml, text))
                return false;
            const CString value = FromQString(text);
            // Other programs spell their keys as they like, so their names are compared in lower
            // case; our own are compared as written.
            const QString lower = key.name.toLower();
            // The order of the tests matters. Our own names come first, then the usual names for
            // place, size and label, each taken only while its field is empty. What is left
            // becomes a property, unless its name or text is empty. So an x of "40" after yEd's
            // geometry has set the place is kept as the property x, while a geometry that comes
            // after a plain x replaces it. A picture or group that is no number becomes 0.
            if (Is(key.name, GraphmlName::kName))
                vertex.name = value;
            else if (Is(key.name, GraphmlName::kKind))
                vertex.kind = value;
            else if (Is(key.name, GraphmlName::kPicture))
                vertex.picture = text.trimmed().toInt();
            else if (Is(key.name, GraphmlName::kGroup))
                vertex.group = text.trimmed().toInt();
            else if (key.name.startsWith(QLatin1StringView(GraphmlName::kPropertyPrefix)))
                vertex.properties.emplace_back(FromQString(key.name.mid(int(std::strlen(GraphmlName::kPropertyPrefix)))), value);
            else if (lower == u"x" && !vertex.x)
                vertex.x = SafeXml::Number(text);
            else if (lower == u"y" && !vertex.y)
                vertex.y = SafeXml::Number(text);
            else if (lower == u"width" && !vertex.width)
                vertex.width = SafeXml::Number(text);
            else if (lower == u"height" && !vertex.height)
                vertex.height = SafeXml::Number(text);
            else if ((lower == u"label" || lower == u"name" || lower == u"title") && !plainLabel)
                plainLabel = value;
            else if (!key.name.isEmpty() && !text.isEmpty())
                vertex.properties.emplace_back(FromQString(key.name), value);
            return true;
        });
        if (!read)
            return false;
        // A node label that is present but empty still wins over the plain one and leaves the
        // title empty.
        vertex.title = nodeLabel.value_or(plainLabel.value_or(CString()));
        graph.vertices.push_back(std::move(vertex));
        return true;
    }

    // Inside yEd's node graphics: the first geometry and the first node label, whatever the node's type.
    bool ReadNodeGraphics(ForeignVertex& vertex, std::optional<CString>& label)
    {
        // A yEd group node can hold a drawing for its open and one for its closed state. The flag
        // keeps the first geometry, even if its numbers could not be read.
        bool placed = false;
        return SafeXml::ForEachInside(m_xml, [&](QStringView name) {
            if (name == u"Geometry" && !placed) {
                placed = true;
                const QXmlStreamAttributes a = m_xml.attributes();
                vertex.x = SafeXml::Number(a.value(QLatin1String("x")));
                vertex.y = SafeXml::Number(a.value(QLatin1String("y")));
                vertex.width = SafeXml::Number(a.value(QLatin1String("width")));
                vertex.height = SafeXml::Number(a.value(QLatin1String("height")));
            } else if (name == u"NodeLabel" && !label) {
                QString text;
                if (!SafeXml::ReadText(m_xml, text))
                    return SafeXml::Visit::Fail;
                label = FromQString(text);
                // ReadText has consumed the label with its end tag, so the walk must not enter it.
                // The geometry above is not consumed and goes on to Enter.
                return SafeXml::Visit::Read;
            }
            // Unknown elements are entered because the geometry and the label stand inside one
            // named after the type of the node.
            return SafeXml::Visit::Enter;
        });
    }

    bool ReadEdge(ForeignGraph& graph)
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        // The ends are taken over as ids, even if they are empty or no node has them.
        ForeignEdge edge{FromQString(a.value(QLatin1String("source")).toString()),
                         FromQString(a.value(QLatin1String("target")).toString()), {}, {}, {}};
        const bool read = ForEachData(graph, [&](const Key& key) {
            if (key.graphics == u"edgegraphics")
                return ReadEdgeGraphics(edge, graph.skipped);
            QString text;
            if (!SafeXml::ReadText(m_xml, text))
                return false;
            // The first label that is not empty stays; a later plain one is dropped uncounted. If
            // yEd's centre label has filled the field already, it wins.
            if (key.name.compare(u"label", Qt::CaseInsensitive) == 0 && edge.label.empty())
                edge.label = FromQString(text);
            return true;
        });
        if (!read)
            return false;
        graph.edges.push_back(std::move(edge));
        return true;
    }

    // yEd's edge labels: at the centre the middle label, near the source (tail) or the target
    // (head) the end labels; one more of a place is skipped.
    bool ReadEdgeGraphics(ForeignEdge& edge, std::size_t& skipped)
    {
        return SafeXml::ForEachInside(m_xml, [&](QStringView name) {
            // The labels stand inside an element named after the type of the line, so everything
            // else is entered in search of them.
            if (name != u"EdgeLabel")
                return SafeXml::Visit::Enter;
            const QString position = m_xml.attributes().value(QLatin1String("modelPosition")).toString();
            QString text;
            if (!SafeXml::ReadText(m_xml, text))
                return SafeXml::Visit::Fail;
            // For example "stail" goes to the source's end, "thead" to the target's, and "center"
            // or no position at all to the middle.
            const bool atSource = position.startsWith(QLatin1Char('s')) || position.contains(QStringLiteral("tail"));
            const bool atTarget = position.startsWith(QLatin1Char('t')) || position.contains(QStringLiteral("head"));
            CString& field = atSource ? edge.fromEnd : atTarget ? edge.toEnd : edge.label;
            // The first label of a place stays. A further one counts as skipped if it has text; an
            // empty one neither counts nor fills the place.
            if (!field.empty() || text.isEmpty())
                skipped += text.isEmpty() ? 0 : 1;
            else
                field = FromQString(text);
            return SafeXml::Visit::Read;
        });
    }

    QXmlStreamReader& m_xml;
    // By the id that the data elements refer to, not by the name of the key. An id declared twice
    // takes the later declaration.
    QHash<QString, Key> m_keys;
};

}

std::optional<ForeignGraph> GraphmlReader::Read(std::string_view bytes, QString* error)
{
    // The size is tested before the parser sees a byte.
    if (bytes.size() > SafeXml::kMaxBytes) {
        *error = QStringLiteral("the file is larger than %1 MiB").arg(SafeXml::kMaxBytes >> 20);
        return std::nullopt;
    }
    // The array points to the caller's bytes without a copy, so they must outlive the reader.
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Goes past the declaration, comments and the like to the root element.
    while (SafeXml::Next(xml) && !xml.isStartElement()) {
    }
    if (!xml.hasError() && xml.name() != u"graphml")
        xml.raiseError(QStringLiteral("the root element is <%1>, not <graphml>").arg(xml.name()));
    ForeignGraph graph;
    // The result can be ignored, since the error state tested next covers a failed read as well as
    // a missing graph.
    if (!xml.hasError())
        Reader(xml).Read(graph);
    // What was read up to the error is dropped with the graph, so the caller gets a whole graph or
    // none.
    if (xml.hasError()) {
        *error = SafeXml::Error(xml);
        return std::nullopt;
    }
    return graph;
}
