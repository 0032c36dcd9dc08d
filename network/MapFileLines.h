// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstring>
#include <string_view>

// How the lines of a map file end. A line ends at LF, and a CR right before the LF is dropped; in
// a file without any LF a lone CR ends the line instead. A lone CR right after a ";" ends the line
// too, since it ends a record: a file whose ends were mixed up would otherwise join the records
// around it into one line that no reader takes. The last line needs no end.

// The character that ends the file's lines: LF, or CR in a file without any LF.
inline char MapFileLineEnd(std::string_view bytes)
{
    return std::memchr(bytes.data(), '\n', bytes.size()) ? '\n' : '\r';
}

// Calls take(line) for every line in order, each a view into the bytes without its end. A run of
// the file's lines that starts after an end character gives the lines the whole file has there.
template <typename Take>
void ForEachMapFileLine(std::string_view bytes, char end, Take&& take)
{
    while (!bytes.empty()) {
        const auto* found = static_cast<const char*>(std::memchr(bytes.data(), end, bytes.size()));
        const std::size_t at = found ? static_cast<std::size_t>(found - bytes.data()) : bytes.size();
        std::string_view line = bytes.substr(0, at);
        bytes.remove_prefix(found ? at + 1 : at);
        if (end == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // A CR at the very end is white space the readers trim.
            for (std::size_t cr = line.find(";\r"); cr != std::string_view::npos && cr + 2 < line.size();
                 cr = line.find(";\r")) {
                take(line.substr(0, cr + 1));
                line.remove_prefix(cr + 2);
            }
        }
        take(line);
    }
}
