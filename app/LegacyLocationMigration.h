// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Earlier versions kept their settings and recovery files under the name of the wizard that
// first generated the program. At start, what is there moves to the places named after the
// program, once and never over what those hold, so that an upgrade loses no recent file and no
// unsaved map; the emptied old folders go.
class LegacyLocationMigration {
public:
    // Needs the application named and nothing of its settings or recovery files read yet.
    static void Run();

private:
    // Takes over each top-level group the current settings lack: a recent-file list is never
    // mixed from two.
    static void MoveSettings();
    // Only the files of programs that have ended: an older version still running keeps its own
    // until a start after it ends.
    static void MoveRecoveryFiles();
    // Removes the folder, then each one above it up to and with top, while they are empty.
    static void RemoveEmptyFolders(QString folder, const QString& top);
};
