// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/DiskStamp.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace {

// Records a regular file's size, nanosecond modification time and SHA-256 digest in hex, and later
// compares them with the disk, reading the content only when size and time agree. The digest
// doubles as the set flag, so a stamp without one reports no change. The JSON form carries the
// same three values.
QByteArray Hash(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

constexpr qint64 kNsPerSecond = 1000000000;

qint64 ModifiedNs(const struct stat& status) { return qint64(status.st_mtim.tv_sec) * kNsPerSecond + status.st_mtim.tv_nsec; }

}

DiskStamp DiskStamp::Of(const QString& path, std::string_view bytes)
{
    DiskStamp stamp;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return stamp;
    stamp.m_size = status.st_size;
    stamp.m_modifiedNs = ModifiedNs(status);
    // Hashed from the caller's bytes, not a reread, so different content written before the stat
    // above still shows up later as a change.
    stamp.m_hash = Hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return stamp;
}

bool DiskStamp::ChangedOnDisk(const QString& path) const
{
    if (!IsSet())
        return false;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    if (status.st_size != m_size || ModifiedNs(status) != m_modifiedNs)
        return true;
    // Same size and time can still hide a rewrite within the file system's clock step; a file
    // that cannot be read back cannot be shown unchanged either.
    QFile file(path);
    return !file.open(QIODevice::ReadOnly) || Hash(file.readAll()) != m_hash;
}

QJsonObject DiskStamp::ToJson() const
{
    if (!IsSet())
        return {};
    // Decimal strings keep all 64 bits: a double is exact only to 2^53, about 9e15, while
    // present-day nanosecond times exceed 1e18.
    return {{QStringLiteral("size"), QString::number(m_size)},
            {QStringLiteral("modified_ns"), QString::number(m_modifiedNs)},
            {QStringLiteral("sha256"), QString::fromLatin1(m_hash)}};
}

DiskStamp DiskStamp::FromJson(const QJsonObject& json)
{
    DiskStamp stamp;
    // Missing keys give 0 and an empty hash, so the empty object of an unset stamp reads back as
    // unset.
    stamp.m_size = json.value(QStringLiteral("size")).toString().toLongLong();
    stamp.m_modifiedNs = json.value(QStringLiteral("modified_ns")).toString().toLongLong();
    stamp.m_hash = json.value(QStringLiteral("sha256")).toString().toLatin1();
    return stamp;
}
