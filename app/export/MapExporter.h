// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

class CNetworkEntityContainer;

// "--export OUT --format FORMAT MAP": reads MAP (a map file, or a draw.io or GraphML file by its
// extension) and writes it to OUT in the format, with no window and no display. OUT is written
// atomically, so a failure leaves no partial file. What an imported file held that has no place
// in a map is counted in one line on errors.
class MapExporter {
public:
    // Runs on the map once it is read (on an empty map when there is no MAP) and before it is
    // written (an import, a layout): the line to print once OUT is written, or none when it
    // failed, having written its one line on errors.
    using Preparation = std::function<std::optional<std::string>(CNetworkEntityContainer& map, std::ostream& errors)>;

    // The process's exit code: 0 on success; otherwise 1, with one line on errors naming the
    // file and the reason.
    // Pictures show the titles in full, or in their bands without fullTitles.
    static int Run(const std::string& input, const std::string& output, const std::string& format, double zoom,
                   bool fullTitles, std::ostream& errors, const Preparation& prepare = {});
};
