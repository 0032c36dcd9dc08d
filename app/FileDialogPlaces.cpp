// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDialogPlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kFolderKey = QStringLiteral("Dialogs/LastFolder");
}

QString FileDialogPlaces::Filter() { return QStringLiteral("Network maps (*.map *.tarnwick);;All Files (*)"); }

QString FileDialogPlaces::StartFolder()
{
    const QString folder = QSettings().value(kFolderKey).toString();
    // The folder may have been deleted or unmounted since it was remembered, hence the check at
    // each use.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

QString FileDialogPlaces::Proposal(const QString& suggestedName)
{
    // An empty name gives the folder alone and "/x/a.map" stays as it is; "a.map" goes on to be
    // joined to the start folder.
    if (suggestedName.isEmpty() || QFileInfo(suggestedName).isAbsolute())
        return suggestedName.isEmpty() ? StartFolder() : suggestedName;
    return QDir(StartFolder()).filePath(suggestedName);
}

void FileDialogPlaces::Remember(const QString& chosenPath)
{
    // Qt's file dialogs return an empty path when cancelled, which must not replace the remembered
    // folder.
    if (!chosenPath.isEmpty())
        QSettings().setValue(kFolderKey, QFileInfo(chosenPath).absolutePath());
}
