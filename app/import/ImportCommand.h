// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <vector>

class CNetworkEntityContainer;

// File > Import and --import: reads the files and merges what they hold into the map, as one
// undo step. A file that cannot be imported leaves the map exactly as it was.
class ImportCommand {
public:
    struct Outcome {
        QString summary;  // "12 devices added, 3 updated, 40 links added"; empty after an error
        QString error;    // the one line naming the file (and the line in it) and the reason
        bool changed = false;
    };

    static Outcome Run(CNetworkEntityContainer& map, const std::vector<std::string>& files);
    // The kinds of file the dialog offers.
    static QString FileFilter();
};
