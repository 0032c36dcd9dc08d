// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

// "--export OUT --format FORMAT MAP": reads MAP (a map file, or a draw.io or GraphML file by its
// extension) and writes it to OUT in the format, with no window and no display. OUT is written
// atomically, so a failure leaves no partial file. What an imported file held that has no place
// in a map is counted in one line on errors.
class MapExporter {
public:
    // The process's exit code: 0 on success; otherwise 1, with one line on errors naming the
    // file and the reason.
    static int Run(const std::string& input, const std::string& output, const std::string& format, double zoom,
                   std::ostream& errors);
};
