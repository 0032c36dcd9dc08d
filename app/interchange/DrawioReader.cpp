// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interchange/DrawioReader.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

#include "app/interchange/RawInflate.h"
#include "app/interchange/SafeXml.h"
#include "network/DeviceKind.h"
#include "network/interchange/DrawioWriter.h"
#include "network/interchange/InterchangeNames.h"
#include "platform/qt/paint/QtText.h"

namespace {

// Turns one page of a draw.io file into a ForeignGraph. Read walks the outer XML to the wanted
// page, unpacks it first where it is compressed, and hands the model to a PageReader. That one
// collects the cells as they go by and sorts them into edges, end labels, vertices and skipped
// ones only when the model has ended, since a cell may name a layer or an edge that stands later
// in the file. Failures are kept as the error state of the XML reader, which Read and
// ReadCompressedPage check at the end and turn into the message.
struct Cell {
    QString id;
    QString parent;
    QString value;
    QString style;
    QString source;
    QString target;
    bool vertex = false;
    bool edge = false;
    bool relative = false;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    // The attributes of an <object> wrapper other than its id and label.
    QXmlStreamAttributes data;
};

// A missing attribute gives none, so that a size left out can be told from a size of 0.
std::optional<double> Number(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    return attributes.hasAttribute(name) ? SafeXml::Number(attributes.value(name)) : std::nullopt;
}

// The plain text of an HTML label, as draw.io writes labels with "html=1" in the style.
QString PlainText(QString html)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>|</div>|</p>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Breaks and the ends of blocks become line breaks before the tags go, as the tag pattern
    // would take them away too.
    html.replace(lineBreak, QStringLiteral("\n"));
    html.remove(tag);
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Entities are decoded after the tags are removed, so an escaped "&lt;b&gt;" stays in the
    // label as text.
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // The ampersand comes last: "&amp;lt;" must end as "&lt;", and decoded earlier it would be
    // decoded a second time into "<".
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.trimmed();
}

// Serves one model: ReadModel fills m_cells and then calls Build. The XML reader is borrowed and
// stands at the end of the model afterwards, so the caller can go on with the rest of the
// document.
class PageReader {
public:
    explicit PageReader(QXmlStreamReader& xml) : m_xml(xml) {}

    // From the start of <mxGraphModel> to its end.
    bool ReadModel(ForeignGraph& graph)
    {
        const QXmlStreamAttributes model = m_xml.attributes();
        const std::optional<double> width = Number(model, QLatin1StringView("pageWidth"));
        const std::optional<double> height = Number(model, QLatin1StringView("pageHeight"));
        // The bound keeps the casts within the range of an int. Fractions are cut off, 850.9 to
        // 850; a page with one side missing leaves the paper as it was.
        if (width && height && std::abs(*width) < 1e9 && std::abs(*height) < 1e9)
            graph.paper = CSize(static_cast<int>(*width), static_cast<int>(*height));
        // Each visit says what became of the element: Read when the callback has consumed it to
        // its end, Enter when the walk shall go on inside it.
        const bool read = SafeXml::ForEachInside(m_xml, [&](QStringView name) {
            if (name == u"mxCell") {
                Cell cell;
                if (!ReadCell(cell))
                    return SafeXml::Visit::Fail;
                m_cells.push_back(std::move(cell));
                return SafeXml::Visit::Read;
            }
            if (name == u"object" || name == u"UserObject")
                return ReadObject() ? SafeXml::Visit::Read : SafeXml::Visit::Fail;
            // Cells do not stand directly in the model but in its root element, which is entered
            // here like whatever else is unknown.
            return SafeXml::Visit::Enter;
        });
        // A model that breaks off adds no vertices or edges to the graph.
        if (!read)
            return false;
        Build(graph);
        return true;
    }

private:
    // From the start of <mxCell> to its end; the cell's id and value may come from its wrapper.
    bool ReadCell(Cell& cell)
    {
        // One pass over the attributes: a model has hundreds of thousands of cells.
        for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
            const QStringView name = attribute.name();
            const QStringView value = attribute.value();
            if (name == u"id")
                cell.id = value.toString();
            else if (name == u"value")
                cell.value = value.toString();
            else if (name == u"parent")
                cell.parent = value.toString();
            else if (name == u"style")
                cell.style = value.toString();
            else if (name == u"source")
                cell.source = value.toString();
            else if (name == u"target")
                cell.target = value.toString();
            else if (name == u"vertex")
                cell.vertex = value == u"1";
            else if (name == u"edge")
                cell.edge = value == u"1";
        }
        // Depth counts open elements, the cell itself being 1. The loop ends just after the cell's
        // own end tag, where the callers expect the reader to stand.
        int depth = 1;
        while (depth > 0 && SafeXml::Next(m_xml)) {
            if (m_xml.isEndElement()) {
                --depth;
            } else if (m_xml.isStartElement()) {
                ++depth;
                // The depth has been raised already, so 2 means a direct child; a geometry nested
                // deeper is passed over.
                if (m_xml.name() == u"mxGeometry" && depth == 2) {
                    const QXmlStreamAttributes g = m_xml.attributes();
                    cell.relative = g.value(QLatin1String("relative")) == u"1";
                    cell.x = Number(g, QLatin1StringView("x"));
                    cell.y = Number(g, QLatin1StringView("y"));
                    cell.width = Number(g, QLatin1StringView("width"));
                    cell.height = Number(g, QLatin1StringView("height"));
                }
            }
        }
        return !m_xml.hasError();
    }

    // Reads a wrapper and the cell in it as one cell that carries the wrapper's id, label and
    // further attributes.
    bool ReadObject()
    {
        const QXmlStreamAttributes wrapper = m_xml.attributes();
        Cell cell;
        bool found = false;
        int depth = 1;
        while (depth > 0 && SafeXml::Next(m_xml)) {
            if (m_xml.isEndElement()) {
                --depth;
            } else if (m_xml.isStartElement()) {
                // ReadCell consumes the cell with its end tag, so depth is not raised for it.
                // Further cells in the same wrapper are walked through without being kept.
                if (m_xml.name() == u"mxCell" && !found && depth == 1) {
                    found = true;
                    if (!ReadCell(cell))
                        return false;
                } else {
                    ++depth;
                }
            }
        }
        if (m_xml.hasError())
            return false;
        if (!found) {
            // A wrapper without a cell is no error: it is counted, and the model reads on.
            ++m_skipped;
            return true;
        }
        // Edges and child cells refer to the id of the wrapper, so it replaces whatever the inner
        // cell had. The label does so too, even where the wrapper has none and the value becomes
        // empty.
        cell.id = wrapper.value(QLatin1String("id")).toString();
        cell.value = wrapper.value(QLatin1String("label")).toString();
        for (const QXmlStreamAttribute& attribute : wrapper)
            if (attribute.name() != u"id" && attribute.name() != u"label")
                cell.data.append(attribute);
        m_cells.push_back(std::move(cell));
        return true;
    }

    // The same markup in a cell without "html=1" in its style is plain text and stays as written.
    CString Label(const Cell& cell) const
    {
        const bool html = cell.style.contains(QStringLiteral("html=1"));
        return FromQString(html ? PlainText(cell.value) : cell.value);
    }

    void Build(ForeignGraph& graph)
    {
        // Layers are the cells that are neither vertex nor edge; what stands on them is the map.
        QSet<QString> layers;
        // Needs a pass of its own, as the passes below ask for the parent of a cell wherever it
        // stands in the file. In a usual file both cell "0" and the default layer "1" below it end
        // up in the set.
        for (const Cell& cell : m_cells)
            if (!cell.vertex && !cell.edge)
                layers.insert(cell.id);
        auto isLayer = [&](const QString& id) { return layers.contains(id); };
        // From the id of an edge to its place in graph.edges. Places are kept rather than
        // pointers, which would break when the vector grows.
        QHash<QString, std::size_t> edgeIndex;
        // Edges go first so that a label finds its edge in the next pass even if it stands before
        // it in the file.
        for (const Cell& cell : m_cells)
            if (cell.edge && isLayer(cell.parent)) {
                edgeIndex.insert(cell.id, graph.edges.size());
                graph.edges.push_back({FromQString(cell.source), FromQString(cell.target), Label(cell), {}, {}});
            }
        graph.skipped += m_skipped;
        for (const Cell& cell : m_cells) {
            if (cell.edge) {
                // An edge inside a group or another cell was not taken above; it counts as
                // skipped, with or without content.
                graph.skipped += isLayer(cell.parent) ? 0 : 1;
                continue;
            }
            if (!cell.vertex) {
                // Layers hold the rest; a cell that is neither, with content, is something else.
                graph.skipped += cell.value.isEmpty() ? 0 : 1;
                continue;
            }
            // A vertex whose parent is an edge is a label on that edge, not a device on the map.
            if (auto edge = edgeIndex.find(cell.parent); edge != edgeIndex.end()) {
                AddEndLabel(graph.edges[*edge], cell, graph.skipped);
                continue;
            }
            // Its parent is another vertex, an edge that was not taken, or an id that no cell has.
            // It is counted even when it has no text.
            if (!isLayer(cell.parent)) {
                ++graph.skipped;
                continue;
            }
            graph.vertices.push_back(Vertex(cell));
        }
    }

    void AddEndLabel(ForeignEdge& edge, const Cell& cell, std::size_t& skipped) const
    {
        // The place along the edge runs from the source to the target with 0 in the middle: -0.8
        // is the source's end, 0.8 the target's, and a missing x the middle.
        const double along = cell.x.value_or(0.0);
        CString& end = along < 0 ? edge.fromEnd : along > 0 ? edge.toEnd : edge.label;
        // The first label of a place stays. A middle label therefore counts as skipped when the
        // edge has a text of its own, which Build has put into edge.label already; an empty one is
        // dropped uncounted.
        if (!end.empty() || cell.value.isEmpty()) {
            skipped += cell.value.isEmpty() ? 0 : 1;
            return;
        }
        end = Label(cell);
    }

    ForeignVertex Vertex(const Cell& cell) const
    {
        ForeignVertex vertex;
        vertex.id = FromQString(cell.id);
        // A missing position becomes 0, while a missing width or height stays missing.
        vertex.x = cell.x.value_or(0.0);
        vertex.y = cell.y.value_or(0.0);
        vertex.width = cell.width;
        vertex.height = cell.height;
        vertex.title = Label(cell);
        for (const QXmlStreamAttribute& attribute : cell.data) {
            const QStringView name = attribute.name();
            const CString value = FromQString(attribute.value().toString());
            if (name == QLatin1StringView(DrawioName::kName)) {
                vertex.name = value;
            } else if (name == QLatin1StringView(DrawioName::kKind)) {
                vertex.kind = value;
            } else if (name == QLatin1StringView(DrawioName::kPicture)) {
                // A number that does not parse leaves the picture unset, so that the style can
                // still tell the shape below. The group has no such test, and text that is no
                // number gives 0.
                bool ok = false;
                const int picture = attribute.value().toInt(&ok);
                if (ok)
                    vertex.picture = picture;
            } else if (name == QLatin1StringView(DrawioName::kGroup)) {
                vertex.group = attribute.value().toInt();
            } else if (name != u"placeholders" && name != u"tooltip" && name != u"link" && name != u"tags") {
                // The four names excluded above are draw.io's own settings for a cell; what
                // remains was entered by somebody and is kept in file order.
                vertex.properties.emplace_back(DrawioPropertyKey(FromQString(name.toString())), value);
            }
        }
        // The shape counts only where our own data does not say the kind.
        if (!vertex.picture && DeviceKindFromName(vertex.kind) == 0)
            vertex.style = FromQString(cell.style);
        return vertex;
    }

    QXmlStreamReader& m_xml;
    std::vector<Cell> m_cells;
    std::size_t m_skipped = 0;
};

// A compressed page's model XML, or none with *error set.
std::optional<QByteArray> Decompress(const QString& text, QString* error)
{
    // Decoding is strict, so one foreign character fails the page. White space around the text is
    // trimmed first because it would count as one.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        *error = QStringLiteral("the compressed page is not base64");
        return std::nullopt;
    }
    // The limit is handed to the inflater, so a small page that unpacks to a huge one is given up
    // on rather than held in full.
    std::optional<std::string> inflated =
        InflateRaw(std::string_view(decoded.decoded.constData(), static_cast<std::size_t>(decoded.decoded.size())), DrawioReader::kMaxPageBytes);
    if (!inflated) {
        *error = QStringLiteral("the compressed page is damaged or inflates beyond %1 MiB").arg(DrawioReader::kMaxPageBytes >> 20);
        return std::nullopt;
    }
    // The packing is undone in reverse order, the URI encoding last: "%3C" becomes "<". This step
    // can only shorten the text, so the limit on the inflated size still holds.
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(*inflated));
}

// A compressed page is an XML document of its own, so it gets its own reader and its own error,
// with line numbers that count within the page.
bool ReadCompressedPage(const QString& text, ForeignGraph& graph, QString* error)
{
    std::optional<QByteArray> model = Decompress(text, error);
    if (!model)
        return false;
    QXmlStreamReader xml(*model);
    while (SafeXml::Next(xml) && !xml.isStartElement()) {
    }
    // Raised as an error of the reader, so that a wrong root takes the same way out as malformed
    // XML.
    if (!xml.hasError() && xml.name() != u"mxGraphModel")
        xml.raiseError(QStringLiteral("the compressed page holds no mxGraphModel"));
    if (!xml.hasError())
        PageReader(xml).ReadModel(graph);
    // Reads on after the model, so that damage or extra content behind it fails the page.
    while (!xml.hasError() && !xml.atEnd())
        SafeXml::Next(xml);
    if (xml.hasError()) {
        *error = QStringLiteral("in the compressed page: ") + SafeXml::Error(xml);
        return false;
    }
    return true;
}

}

QStringList DrawioReader::PageNames(std::string_view bytes)
{
    if (bytes.size() > SafeXml::kMaxBytes)
        return {};
    // The array refers to the caller's bytes without copying them, so they must stay in place
    // until the reader is done.
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QStringList names;
    while (SafeXml::Next(xml)) {
        if (!xml.isStartElement() || xml.name() != u"diagram")
            continue;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        // An unnamed page is numbered by its place: after two pages the list has 2 names, which
        // gives "Page 3".
        names.append(name.isEmpty() ? QStringLiteral("Page %1").arg(names.size() + 1) : name);
        SafeXml::Skip(xml);
    }
    // An error late in the file also drops the names found before it.
    return xml.hasError() ? QStringList() : names;
}

std::optional<ForeignGraph> DrawioReader::Read(std::string_view bytes, QString* error, std::size_t page)
{
    if (bytes.size() > SafeXml::kMaxBytes) {
        *error = QStringLiteral("the file is larger than %1 MiB").arg(SafeXml::kMaxBytes >> 20);
        return std::nullopt;
    }
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    ForeignGraph graph;
    bool pageRead = false;
    std::size_t pages = 0;
    QString pageError;
    while (SafeXml::Next(xml) && !xml.isStartElement()) {
    }
    // A bare model counts as one page. Any other page number leaves pageRead false and ends in the
    // message about the missing page below.
    if (!xml.hasError() && xml.name() == u"mxGraphModel") {
        pages = 1;
        pageRead = page == 0 && PageReader(xml).ReadModel(graph);
    } else if (!xml.hasError() && xml.name() != u"mxfile") {
        xml.raiseError(QStringLiteral("the root element is <%1>, not <mxfile>").arg(xml.name()));
    }
    // Also runs after a bare model, where it reads what is left of the document to find errors
    // there.
    while (!xml.hasError() && SafeXml::Next(xml)) {
        if (!xml.isStartElement() || xml.name() != u"diagram")
            continue;
        // Compares the index of this page and then counts it: for page 1 the first diagram
        // compares 0, the second 1. The total later tells a file without diagrams from one with
        // too few.
        if (pages++ != page) {
            // Only one page becomes the map; the others need only be sound.
            SafeXml::Skip(xml);
            continue;
        }
        pageRead = true;
        QString text;
        bool inline_ = false;
        // Child elements are consumed whole, so the first end tag seen here is that of the
        // diagram.
        while (SafeXml::Next(xml) && !xml.isEndElement()) {
            if (xml.isCharacters()) {
                // The reader may hand out a long text in several pieces, so they are joined before
                // decoding.
                text += xml.text();
            } else if (xml.isStartElement() && xml.name() == u"mxGraphModel" && !inline_) {
                inline_ = true;
                PageReader(xml).ReadModel(graph);
            } else if (xml.isStartElement()) {
                SafeXml::Skip(xml);
            }
        }
        // A page with neither a model nor text is an empty map, not an error. An inline model
        // takes precedence over text beside it.
        if (!xml.hasError() && !inline_ && !text.trimmed().isEmpty() && !ReadCompressedPage(text, graph, &pageError))
            break;
    }
    // The error lies in the unpacked page, and the outer reader knows nothing of it, so it is kept
    // apart and reported first.
    if (!pageError.isEmpty()) {
        *error = pageError;
        return std::nullopt;
    }
    if (xml.hasError()) {
        *error = SafeXml::Error(xml);
        return std::nullopt;
    }
    if (!pageRead) {
        *error = pages == 0 ? QStringLiteral("the file holds no diagram")
                            : QStringLiteral("the file has no page %1").arg(page + 1);
        return std::nullopt;
    }
    return graph;
}
