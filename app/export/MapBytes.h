// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "network/MapDrawOptions.h"

class CNetworkEntityContainer;
struct ExportControl;

// The bytes of a map exported to a format, the same for the command line and the window.
class MapBytes {
public:
    // format: "map", a picture format or a graph format (see ExportFormat); the zoom, the
    // options and the control (see PictureExporter) count for pictures only. Nothing, with *error
    // set, when the picture cannot be made.
    static std::optional<std::string> Export(const CNetworkEntityContainer& map, const std::string& format, double zoom,
                                             QString* error, const MapDrawOptions& options = {},
                                             ExportControl* control = nullptr);
};
