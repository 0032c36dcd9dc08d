// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/files/FileAccess.h"
#include "app/files/SafeFileWriter.h"

namespace {

const QString kUntitled = QStringLiteral("untitled");

QString OwnerOf(const QString& id) { return id.section(QLatin1Char('-'), 0, -2); }

// Age must never make a lock stale: a live program keeps its lock for days. Only a lock whose
// process has ended is taken over.
std::unique_ptr<QLockFile> MakeLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

}

QString RecoveryEntry::DisplayName() const
{
    return originalPath.isEmpty() ? kUntitled : QFileInfo(originalPath).fileName();
}

QString RecoveryStore::DefaultFolder()
{
    // Not Qt's application data location: the organisation is named after the program too, for
    // the settings' folder, and that location would name it twice (tarnwick/tarnwick).
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return data.filePath(QCoreApplication::applicationName() + QStringLiteral("/recovery"));
}

RecoveryStore::RecoveryStore(const QString& folder)
    : m_folder(folder),
      m_problem(Prepare(folder)),
      m_owner(QStringLiteral("%1_%2").arg(::getpid()).arg(QString::number(QRandomGenerator::global()->generate(), 36)))
{
    if (!m_problem.isEmpty()) {
        std::cerr << "tarnwick: " << m_problem.toStdString() << '\n';
        return;
    }
    m_lock = MakeLock(LockPath(m_owner));
    m_lock->tryLock(0);
    // Every recovery file has a name of its own, so a kill's leftover would never be met again.
    SafeFileWriter::RemoveStaleTemporaries(m_folder);
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::Prepare(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    // Only this user's programs look into a folder made here; one that is there already keeps
    // the mode its owner gave it.
    if (::mkdir(path.constData(), 0700) == 0) {
        // Whatever the umask took from it, on the folder made here and never through a link.
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::fchmod(fd, 0700);
            ::close(fd);
        }
    } else if (errno != EEXIST)
        return QStringLiteral("The recovery folder \"%1\" cannot be made: %2.").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return QStringLiteral("The recovery folder \"%1\" cannot be used: %2.").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("The recovery folder \"%1\" is not used: it is a symbolic link.").arg(folder);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("The recovery folder \"%1\" is not used: it is not a folder.").arg(folder);
    if (status.st_uid != ::geteuid())
        return QStringLiteral("The recovery folder \"%1\" is not used: it belongs to another user.").arg(folder);
    return {};
}

QString RecoveryStore::NewId() { return QStringLiteral("%1-%2").arg(m_owner).arg(m_nextId++); }

QString RecoveryStore::MapPath(const QString& id) const { return QDir(m_folder).filePath(id + QStringLiteral(".map")); }

QString RecoveryStore::LockPath(const QString& owner) const { return QDir(m_folder).filePath(owner + QStringLiteral(".lock")); }

QString RecoveryStore::RecordPath(const QString& id) const { return QDir(m_folder).filePath(id + QStringLiteral(".json")); }

bool RecoveryStore::Write(const RecoveryEntry& entry, std::string_view bytes, QString* reason) const
{
    if (!m_problem.isEmpty()) {
        *reason = m_problem;
        return false;
    }
    return SafeFileWriter::WriteFresh(MapPath(entry.id), bytes, reason) && WriteRecord(entry, reason);
}

bool RecoveryStore::WriteRecord(const RecoveryEntry& entry, QString* reason) const
{
    if (!m_problem.isEmpty()) {
        *reason = m_problem;
        return false;
    }
    QJsonObject record{{QStringLiteral("original"), entry.originalPath.isEmpty() ? kUntitled : entry.originalPath},
                       {QStringLiteral("title"), entry.title},
                       {QStringLiteral("time"), entry.time.toUTC().toString(Qt::ISODateWithMs)},
                       {QStringLiteral("pid"), QString::number(entry.pid)}};
    if (entry.stamp.IsSet())
        record.insert(QStringLiteral("stamp"), entry.stamp.ToJson());
    if (!entry.keptCopy.isEmpty())
        record.insert(QStringLiteral("kept"), entry.keptCopy);
    const QByteArray json = QJsonDocument(record).toJson();
    return SafeFileWriter::WriteFresh(RecordPath(entry.id), json.toStdString(), reason);
}

void RecoveryStore::Remove(const QString& id) const
{
    if (!m_problem.isEmpty())
        return;
    // The map and the kept copy first: a side record alone is never offered.
    QFile::remove(MapPath(id));
    if (QFile::exists(RecordPath(id))) {
        // Only a file named as a kept copy goes, whatever a damaged record names.
        const QString kept = ReadEntry(id).keptCopy;
        if (!kept.isEmpty() && SafeFileWriter::IsKeptCopyName(QFileInfo(kept).fileName()))
            QFile::remove(kept);
    }
    QFile::remove(RecordPath(id));
}

void RecoveryStore::MoveTo(const QString& id, const RecoveryStore& destination) const
{
    if (QFile::exists(destination.MapPath(id)))
        return;
    // The side record first: a stop in between leaves the map here, to follow its record later;
    // a map there without it would be offered without its file's name.
    const QString record = RecordPath(id);
    if (QFile::exists(record) && !QFile::rename(record, destination.RecordPath(id)))
        return;
    QFile::rename(MapPath(id), destination.MapPath(id));
}

RecoveryEntry RecoveryStore::ReadEntry(const QString& id) const
{
    RecoveryEntry entry;
    entry.id = id;
    QFile file(RecordPath(id));
    const QJsonObject record = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    const QString original = record.value(QStringLiteral("original")).toString();
    entry.originalPath = original == kUntitled ? QString() : original;
    entry.title = record.value(QStringLiteral("title")).toString();
    entry.time = QDateTime::fromString(record.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    // A kill between the map and its first side record: the map's own time says when.
    if (!entry.time.isValid())
        entry.time = QFileInfo(MapPath(id)).lastModified();
    entry.pid = record.value(QStringLiteral("pid")).toString().toLongLong();
    entry.stamp = DiskStamp::FromJson(record.value(QStringLiteral("stamp")).toObject());
    entry.keptCopy = record.value(QStringLiteral("kept")).toString();
    return entry;
}

std::vector<RecoveryEntry> RecoveryStore::ClaimOrphans()
{
    if (!m_problem.isEmpty())
        return {};
    std::map<QString, bool> claimed;
    const auto ended = [&](const QString& owner) {
        if (owner.isEmpty() || owner == m_owner)
            return false;
        auto known = claimed.find(owner);
        if (known == claimed.end()) {
            std::unique_ptr<QLockFile> lock = MakeLock(LockPath(owner));
            // Taken: its program has ended. Not taken: it runs, or another program has claimed
            // its files already.
            bool taken = lock->tryLock(0);
            if (taken)
                m_claims.push_back(std::move(lock));
            known = claimed.emplace(owner, taken).first;
        }
        return known->second;
    };
    std::vector<RecoveryEntry> orphans;
    const QDir folder(m_folder);
    for (const QString& name : folder.entryList({QStringLiteral("*.map")}, QDir::Files)) {
        const QString id = QFileInfo(name).completeBaseName();
        if (ended(OwnerOf(id)))
            orphans.push_back(ReadEntry(id));
    }
    // A side record alone is the record of a kept copy, or what a kill between the removal of
    // a map (or of a kept copy, or before it was complete) and of its record left.
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QString id = QFileInfo(name).completeBaseName();
        if (QFile::exists(MapPath(id)) || !ended(OwnerOf(id)))
            continue;
        RecoveryEntry entry = ReadEntry(id);
        const QFileInfo kept(entry.keptCopy);
        if (!entry.keptCopy.isEmpty() && SafeFileWriter::IsKeptCopyName(kept.fileName()) && kept.isFile() && !kept.isSymLink())
            orphans.push_back(std::move(entry));
        else
            QFile::remove(folder.filePath(name));
    }
    // A program that ended with no map left would keep its lock in the folder for ever.
    for (const QString& name : folder.entryList({QStringLiteral("*.lock")}, QDir::Files))
        ended(QFileInfo(name).completeBaseName());
    std::sort(orphans.begin(), orphans.end(), [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.time < b.time; });
    return orphans;
}

void RecoveryStore::ReleaseClaims() { m_claims.clear(); }

std::optional<std::string> RecoveryStore::ReadMap(const RecoveryEntry& entry) const
{
    QString error;
    return FileAccess::Read(entry.keptCopy.isEmpty() ? MapPath(entry.id) : entry.keptCopy, &error);
}
