// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The names of the formats a map exports to, apart from the code that makes them, so that the
// command line can check a format without the exporters.
class ExportFormat {
public:
    // "png", "svg" or "pdf".
    static bool IsPicture(const std::string& format);
    // "drawio", "graphml" or "dot": other programs' graph files.
    static bool IsGraph(const std::string& format);
    // The export format that a file's extension names ("out.PNG" gives "png", "out.gv" gives
    // "dot"); "" for none.
    static std::string OfFile(const std::string& path);
};
