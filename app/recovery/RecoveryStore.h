// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/recovery/RecoveryEntry.h"

class QLockFile;

// The recovery folder: one map file ("ID.map") and one side record ("ID.json") per autosaved map,
// and a side record alone for the kept copy of a write in place, which stays beside its file.
// Every running program holds a lock file of its own there ("OWNER.lock") for as long as it
// runs, and its IDs start with that OWNER, so that a second program tells the files of a live one
// from those a crash or a kill left behind. Writing and removing may run on another thread.
//
// The folder is the user's alone: made with the mode 0700 when it is missing, and not used at
// all (Problem says why, and the program's standard error where) when it is a symbolic link, is
// not a folder or belongs to another user, since whoever controls it would control what is
// written there. Every file in it is made afresh and renamed into place, never written through
// a link.
class RecoveryStore {
public:
    // The folder under the user's data location named after the program
    // (~/.local/share/tarnwick/recovery).
    static QString DefaultFolder();

    // Makes the folder and takes this program's lock.
    explicit RecoveryStore(const QString& folder = DefaultFolder());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const QString& Folder() const { return m_folder; }
    // Why the folder is not used, as a sentence; empty when it is.
    const QString& Problem() const { return m_problem; }
    // An ID no other map of any program uses.
    QString NewId();
    QString MapPath(const QString& id) const;

    // Writes the map, then its side record, each atomically. False with *reason on failure.
    bool Write(const RecoveryEntry& entry, std::string_view bytes, QString* reason) const;
    // The side record alone, of an entry whose content is its kept copy.
    bool WriteRecord(const RecoveryEntry& entry, QString* reason) const;
    // The entry's files, its kept copy among them.
    void Remove(const QString& id) const;
    // Moves the entry's map and side record into the other store's folder, never over a file there.
    void MoveTo(const QString& id, const RecoveryStore& destination) const;

    // The entries whose program has ended, oldest first. Their owners' locks are taken, so that
    // no other program offers them too, until ReleaseClaims; so are the locks of ended programs
    // that left no entry, which go then.
    std::vector<RecoveryEntry> ClaimOrphans();
    void ReleaseClaims();
    std::optional<std::string> ReadMap(const RecoveryEntry& entry) const;

private:
    QString LockPath(const QString& owner) const;
    QString RecordPath(const QString& id) const;
    RecoveryEntry ReadEntry(const QString& id) const;
    // Makes the folder, or says why it is not to be used.
    static QString Prepare(const QString& folder);

    QString m_folder;
    QString m_problem;
    QString m_owner;
    std::unique_ptr<QLockFile> m_lock;
    std::vector<std::unique_ptr<QLockFile>> m_claims;
    std::atomic<int> m_nextId{1};
};
