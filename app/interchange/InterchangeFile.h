// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>
#include <string_view>

class CNetworkEntityContainer;

// Other programs' graph files that open as maps: draw.io (.drawio) and GraphML (.graphml).
class InterchangeFile {
public:
    // "drawio" or "graphml" by the file's extension, in any case; "" for any other file.
    static std::string FormatOf(const QString& path);
    // Replaces the map by what the file of that format holds, and sets *skipped to how much of it
    // had no place in a map. False, with the map as it was and *error the one line that names the
    // file and the reason, for a damaged or hostile file.
    // page: a draw.io file's page, from 0.
    static bool Read(const QString& path, const std::string& format, std::string_view bytes, CNetworkEntityContainer& map,
                     QString* error, std::size_t* skipped, std::size_t page = 0);
    // The names of the pages of a draw.io file with more than one; none otherwise.
    static QStringList PagesToChoose(const std::string& format, std::string_view bytes);
    // The summary of what was skipped: "skipped N items of "FILE" that have no place in a map".
    static QString SkippedSummary(const QString& path, std::size_t skipped);
};
