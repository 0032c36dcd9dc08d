// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include "app/files/DiskStamp.h"

// What to do with a map a crash or a kill left behind.
enum class RecoveryChoice { Restore, Discard, Later };

// One recovery file and its side record: which map it keeps, and when and by whom it was written.
struct RecoveryEntry {
    QString id;
    // The map's own file; empty for a map that never had one.
    QString originalPath;
    // The map's title in the window that wrote it ("Tarnwi1" for an untitled one).
    QString title;
    QDateTime time;
    qint64 pid = 0;
    // The map's file as the map last read or wrote it, so that a Save of the restored map still
    // asks before it overwrites someone else's changes.
    DiskStamp stamp;
    // The complete new content of a write in place that was cut short, kept beside the map's
    // file; empty for an autosaved map, whose content is in the recovery folder.
    QString keptCopy;

    // The name to list it under: the file's name, or "untitled".
    QString DisplayName() const;
};
