// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LegacyLocationMigration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "app/recovery/RecoveryEntry.h"
#include "app/recovery/RecoveryStore.h"

namespace {

// The organisation and application names the earlier versions gave Qt.
const QString kWizardOrganization = QStringLiteral("Local AppWizard-Generated Applications");
const QString kWizardApplication = QStringLiteral("Tarnwick");

}

void LegacyLocationMigration::Run()
{
    MoveSettings();
    MoveRecoveryFiles();
}

void LegacyLocationMigration::MoveSettings()
{
    QSettings old(QSettings::NativeFormat, QSettings::UserScope, kWizardOrganization, kWizardApplication);
    const QString oldFile = old.fileName();
    // Without an old file there is nothing to take over, which is also the state after a completed
    // move.
    if (!QFileInfo(oldFile).isFile() || old.status() != QSettings::NoError)
        return;
    // Only what the user's own files hold, not the machine-wide defaults.
    old.setFallbacksEnabled(false);
    QSettings current;
    current.setFallbacksEnabled(false);
    // Listed before the copying starts. Asked anew for each key, the group made by copying "Recent
    // File List/File1" would count as already held and File2 would be left behind.
    const QStringList kept = current.childGroups() + current.childKeys();
    for (const QString& key : old.allKeys())
        if (!kept.contains(key.section(QLatin1Char('/'), 0, 0)))
            current.setValue(key, old.value(key));
    // sync writes the settings out now, so that the status tells whether they arrived. The old
    // file is removed only after that; on failure it stays for the next start.
    current.sync();
    if (current.status() != QSettings::NoError)
        return;
    QFile::remove(oldFile);
    const QString folder = QFileInfo(oldFile).path();
    RemoveEmptyFolders(folder, folder);
}

void LegacyLocationMigration::MoveRecoveryFiles()
{
    const QString wizard = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(kWizardOrganization);
    const QString folder = QDir(wizard).filePath(kWizardApplication + QStringLiteral("/recovery"));
    if (!QFileInfo(folder).isDir())
        return;
    {
        RecoveryStore old(folder);
        RecoveryStore current;
        for (const RecoveryEntry& entry : old.ClaimOrphans())
            old.MoveTo(entry.id, current);
    }
    // The stores have gone, and with them their own locks and those of the ended programs.
    RemoveEmptyFolders(folder, wizard);
}

void LegacyLocationMigration::RemoveEmptyFolders(QString folder, const QString& top)
{
    // rmdir refuses a folder that still holds something, which ends the climb. The comparison
    // comes after the removal, so top itself goes but nothing above it: from W/Tarnwick/recovery
    // with top W, the three go in turn. When both arguments are the same, one folder at most is
    // removed.
    while (QDir().rmdir(folder) && folder != top)
        folder = QFileInfo(folder).path();
}
