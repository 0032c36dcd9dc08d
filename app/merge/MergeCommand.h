// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

// "--merge BASE OURS THEIRS": git's merge driver for map files (%O %A %B). The merged map is
// written over OURS with the safe writer; each conflict is one line on errors.
class MergeCommand {
public:
    // The exit code: 0 when merged cleanly; 1 with conflicts (ours kept for each), and 1 when a
    // file cannot be read or holds no map, or the result cannot be written: then OURS is as it
    // was and one line names the file and the reason.
    static int Run(const std::string& base, const std::string& ours, const std::string& theirs, std::ostream& errors);
};
