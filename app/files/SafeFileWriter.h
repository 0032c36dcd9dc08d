// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

// Writes a whole file so that neither a failure nor a kill at any moment leaves a damaged one.
// A regular file (or a new one) is written to a temporary file beside it, synced, and renamed over
// it, keeping the old file's permission bits. A character device (/dev/null, a terminal) is
// written directly, since replacing it by a regular file would break it for everyone; a named
// pipe, a socket or a block device is refused before anything is opened, so nothing blocks.
//
// The temporary file is named ".NAME.tarnwick-PID-TOKEN.tmp" after the target NAME and the
// writing process: one left behind by a process that no longer runs is removed by the next write
// of the same target.
class SafeFileWriter {
public:
    // True when the bytes are in place; otherwise false with *reason set to why, in words.
    static bool Write(const QString& path, std::string_view bytes, QString* reason);
    // Removes the temporary files of every target in the folder whose writing process has ended:
    // for a folder whose targets are not written again under the same names.
    static void RemoveStaleTemporaries(const QString& folder);
};
