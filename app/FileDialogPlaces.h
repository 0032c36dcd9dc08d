// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the Open and Save As dialogs start and what they offer first: the folder the user last
// chose a map in (kept in the settings), and maps before every other file.
class FileDialogPlaces {
public:
    // "Network maps (*.map *.tarnwick)" first, then every file.
    static QString Filter();
    // The folder of the last map opened or saved through a dialog; the working folder before one.
    static QString StartFolder();
    // The dialog's first proposal: a bare name in the start folder, a path as it is.
    static QString Proposal(const QString& suggestedName);
    // The user chose this file: the next dialog starts in its folder.
    static void Remember(const QString& chosenPath);
};
