// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/MapBytes.h"

#include "app/export/PictureExporter.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"
#include "network/interchange/DotWriter.h"
#include "network/interchange/DrawioWriter.h"
#include "network/interchange/GraphmlWriter.h"
#include "network/interchange/PlainMap.h"

// Picks the writer for a format: the map format is written straight from the container, the three
// graph formats from a PlainMap built for the call, and any other name goes to PictureExporter.
std::optional<std::string> MapBytes::Export(const CNetworkEntityContainer& map, const std::string& format, double zoom,
                                            QString* error, const MapDrawOptions& options,
                                            ExportControl* control)
{
    if (format == "map")
        return FormatMapFile(map);
    if (format == "drawio")
        return FormatDrawio(PlainMap::Of(map));
    if (format == "graphml")
        return FormatGraphml(PlainMap::Of(map));
    if (format == "dot")
        return FormatDot(PlainMap::Of(map));
    // The only path that uses error. PictureExporter draws a PDF for any name but png and svg, so
    // an unknown format is not refused.
    return PictureExporter::Export(map, format, zoom, error, options, control);
}
