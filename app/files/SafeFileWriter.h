// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

class KeptCopyJournal;

// Writes a whole file so that neither a failure nor a kill at any moment loses both the old and
// the new content, and so that the file stays what it was: its hard links, owner, group,
// permission bits, and the symbolic link it was reached through.
//
// A regular file (or a new one) is written to a temporary file beside it, synced, given the old
// file's owner, group and permission bits, and renamed over it. Where a rename would lose what
// the file was (it has further hard links, or its owner or group cannot be given to a new file),
// the complete new content is kept beside it under a name of its own ("kept copy"), made known to
// the journal, and then written into the file itself; the copy goes once the file is synced. A
// symbolic link is followed to the file it names, which is made if it is missing. A character
// device (/dev/null, a terminal) is written directly; a named pipe, a socket or a block device is
// refused before anything is opened, so nothing blocks. A file the user may not write (by its
// permission bits, or on a read-only file system) is never replaced: WriteProtected says so.
//
// The temporary file is named ".NAME.tarnwick-PID-TOKEN.tmp" after the target NAME and the
// writing process, the kept copy likewise with ".kept": a temporary file left behind by a process
// that no longer runs is removed by the next write of the same target; a kept copy stays for
// the recovery offer.
class SafeFileWriter {
public:
    // True when the bytes are in place; otherwise false with *reason set to why, in words.
    static bool Write(const QString& path, std::string_view bytes, QString* reason);
    // A file of the program's own in a folder of its own: made afresh beside the path and renamed
    // over it, never through a link and never in place, whatever stands under the name.
    static bool WriteFresh(const QString& path, std::string_view bytes, QString* reason);
    // The file (through its links) exists and this user may not write it: no write permission
    // for this user, no write bit for anyone (which even the administrator is held to, as
    // editors hold them), or a read-only file system.
    static bool IsWriteProtected(const QString& path);
    // The reason Write gives for such a file.
    static QString WriteProtectedReason();
    // Removes the temporary files of every target in the folder whose writing process has ended:
    // for a folder whose targets are not written again under the same names.
    static void RemoveStaleTemporaries(const QString& folder);
    // Where writes in place make their kept copies known; none to begin with. The journal must
    // outlive every write.
    static void SetJournal(KeptCopyJournal* journal);
    // The name is one a kept copy was given.
    static bool IsKeptCopyName(const QString& fileName);
};
