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
#include <map>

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
      m_owner(QStringLiteral("%1_%2").arg(::getpid()).arg(QString::number(QRandomGenerator::global()->generate(), 36)))
{
    QDir().mkpath(m_folder);
    // Only this user's programs look into the folder.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_lock = MakeLock(LockPath(m_owner));
    m_lock->tryLock(0);
    // Every recovery file has a name of its own, so a kill's leftover would never be met again.
    SafeFileWriter::RemoveStaleTemporaries(m_folder);
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::NewId() { return QStringLiteral("%1-%2").arg(m_owner).arg(m_nextId++); }

QString RecoveryStore::MapPath(const QString& id) const { return QDir(m_folder).filePath(id + QStringLiteral(".map")); }

QString RecoveryStore::LockPath(const QString& owner) const { return QDir(m_folder).filePath(owner + QStringLiteral(".lock")); }

QString RecoveryStore::RecordPath(const QString& id) const { return QDir(m_folder).filePath(id + QStringLiteral(".json")); }

bool RecoveryStore::Write(const RecoveryEntry& entry, std::string_view bytes, QString* reason) const
{
    if (!SafeFileWriter::Write(MapPath(entry.id), bytes, reason))
        return false;
    QJsonObject record{{QStringLiteral("original"), entry.originalPath.isEmpty() ? kUntitled : entry.originalPath},
                       {QStringLiteral("title"), entry.title},
                       {QStringLiteral("time"), entry.time.toUTC().toString(Qt::ISODateWithMs)},
                       {QStringLiteral("pid"), QString::number(entry.pid)}};
    if (entry.stamp.IsSet())
        record.insert(QStringLiteral("stamp"), entry.stamp.ToJson());
    const QByteArray json = QJsonDocument(record).toJson();
    return SafeFileWriter::Write(RecordPath(entry.id), json.toStdString(), reason);
}

void RecoveryStore::Remove(const QString& id) const
{
    // The map first: a side record alone is never offered.
    QFile::remove(MapPath(id));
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
    return entry;
}

std::vector<RecoveryEntry> RecoveryStore::ClaimOrphans()
{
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
    // A kill between the removal of a map and of its side record leaves the record alone.
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QString id = QFileInfo(name).completeBaseName();
        if (!QFile::exists(MapPath(id)) && ended(OwnerOf(id)))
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
    return FileAccess::Read(MapPath(entry.id), &error);
}
