// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The names of the picture formats a map exports to, apart from the painting that makes them, so
// that the command line can check a format without the exporters.
class ExportFormat {
public:
    // "png", "svg" or "pdf".
    static bool IsPicture(const std::string& format);
    // The picture format that a file's extension names ("out.PNG" gives "png"); "" for none.
    static std::string OfFile(const std::string& path);
};
