// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interchange/InterchangeFile.h"

#include <QFileInfo>

#include <optional>

#include "app/interchange/DrawioReader.h"
#include "app/interchange/GraphmlReader.h"
#include "network/CNetworkEntityContainer.h"
#include "network/interchange/ForeignGraph.h"

// Picks a reader by the file's extension and turns the graph it returns into a map. The word
// FormatOf gives is the format Read and PagesToChoose take. Read parses and converts everything
// first and hands over the map only in its BuildInto step, so a failed parse leaves it alone.
std::string InterchangeFile::FormatOf(const QString& path)
{
    // Only what follows the last dot counts: "net.drawio.xml" gives "xml" and so no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"drawio")
        return "drawio";
    if (suffix == u"graphml")
        return "graphml";
    return {};
}

bool InterchangeFile::Read(const QString& path, const std::string& format, std::string_view bytes,
                           CNetworkEntityContainer& map, QString* error, std::size_t* skipped, std::size_t page)
{
    QString reason;
    // Every word but "drawio" goes to the GraphML reader, the empty one too, and page is then
    // ignored.
    const std::optional<ForeignGraph> graph =
        format == "drawio" ? DrawioReader::Read(bytes, &reason, page) : GraphmlReader::Read(bytes, &reason);
    if (!graph) {
        *error = QStringLiteral("Cannot read \"%1\": %2.").arg(path, reason);
        return false;
    }
    // The paper size is that of a new container, not of the map about to be replaced.
    const ForeignImport import = MapOfForeignGraph(*graph, CNetworkEntityContainer().GetPaperSize());
    import.map.BuildInto(map);
    *skipped = import.skipped;
    return true;
}

QStringList InterchangeFile::PagesToChoose(const std::string& format, std::string_view bytes)
{
    if (format != "drawio")
        return {};
    const QStringList pages = DrawioReader::PageNames(bytes);
    return pages.size() > 1 ? pages : QStringList();
}

QString InterchangeFile::SkippedSummary(const QString& path, std::size_t skipped)
{
    return QStringLiteral("skipped %1 item%2 of \"%3\" that %4 no place in a map")
        .arg(skipped)
        .arg(skipped == 1 ? "" : "s")
        .arg(path)
        .arg(skipped == 1 ? "has" : "have");
}
