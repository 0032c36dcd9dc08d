// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportFormat.h"

#include <algorithm>
#include <cctype>

// Sorts format names into pictures and graphs, and derives a format from a path's extension,
// accepting just the names these two checks know.
bool ExportFormat::IsPicture(const std::string& format) { return format == "png" || format == "svg" || format == "pdf"; }

bool ExportFormat::IsGraph(const std::string& format) { return format == "drawio" || format == "graphml" || format == "dot"; }

std::string ExportFormat::OfFile(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    // A slash after the last dot means the dot belongs to a folder, as in "maps.png/out".
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "gv")
        return "dot";
    return IsPicture(extension) || IsGraph(extension) ? extension : std::string();
}
