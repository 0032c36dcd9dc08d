// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <string_view>

// What a map's file was when the program last read or wrote it: its size, modification time and
// a hash of its content, so that a Save can tell whether someone else has changed it since.
class DiskStamp {
public:
    // No stamp: nothing to compare against, nothing counts as changed.
    DiskStamp() = default;
    // The file at path as it is now, whose content the caller has just read or written as bytes.
    // No stamp for what is not a regular file.
    static DiskStamp Of(const QString& path, std::string_view bytes);

    // The file is no longer what was stamped: another size, time or content. A file that is gone
    // has not changed in this sense, since saving overwrites nothing then.
    bool ChangedOnDisk(const QString& path) const;
    bool IsSet() const { return !m_hash.isEmpty(); }

    // For the recovery file's side record, so that a restored map keeps the check.
    QJsonObject ToJson() const;
    static DiskStamp FromJson(const QJsonObject& json);

private:
    qint64 m_size = 0;
    qint64 m_modifiedNs = 0;
    QByteArray m_hash;
};
