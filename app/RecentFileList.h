// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened or saved maps, newest first, kept in the application's settings
// under "Recent File List" as File1 .. FileN.
class RecentFileList {
public:
    explicit RecentFileList(int size);

    void Load(const QSettings& settings);
    void Save(QSettings& settings) const;

    // Moves the file to the front (once only, compared by absolute path).
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Files() const { return m_files; }
    // The menu text of an entry: "&1 name", with the full path only when the name alone repeats.
    QString MenuText(int index) const;

private:
    int m_size;
    QStringList m_files;
};
