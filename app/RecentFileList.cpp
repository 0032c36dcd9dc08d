// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kSection = QStringLiteral("Recent File List/File%1");

// Works on the text of the path, so the file need not exist and symbolic links are not followed.
// In /maps, "x/../a.map" becomes "/maps/a.map".
QString Canonical(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
}

RecentFileList::RecentFileList(int size) : m_size(size) {}

void RecentFileList::Load(const QSettings& settings)
{
    m_files.clear();
    for (int i = 1; i <= m_size; ++i) {
        // Empty and repeated slots are skipped and the list closes up: a, nothing, a, b loads as
        // a, b.
        QString file = settings.value(kSection.arg(i)).toString();
        if (!file.isEmpty() && !m_files.contains(file))
            m_files.append(file);
    }
}

void RecentFileList::Save(QSettings& settings) const
{
    // Goes through all slots, not just the used ones, or entries dropped from the list would come
    // back at the next Load.
    for (int i = 1; i <= m_size; ++i) {
        if (i <= m_files.size())
            settings.setValue(kSection.arg(i), m_files[i - 1]);
        else
            settings.remove(kSection.arg(i));
    }
}

void RecentFileList::Add(const QString& path)
{
    QString file = Canonical(path);
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void RecentFileList::Remove(const QString& path) { m_files.removeAll(Canonical(path)); }

// The index counts from 0 and must be within Files().
QString RecentFileList::MenuText(int index) const
{
    const QString& file = m_files[index];
    QString name = QFileInfo(file).fileName();
    // The entry counts itself, so a name repeats only from 2 on.
    int sameName = 0;
    for (const QString& other : m_files)
        sameName += QFileInfo(other).fileName() == name ? 1 : 0;
    QString shown = sameName > 1 ? QDir::toNativeSeparators(file) : name;
    // A single & marks the shortcut key in a menu, so "R&D.map" must be passed as "R&&D.map".
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}
