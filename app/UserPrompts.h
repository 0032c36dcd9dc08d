// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "app/recovery/RecoveryEntry.h"

class QPrinter;

// The questions and messages the document framework puts to the user. The application shows
// Qt's dialogs (QtUserPrompts); tests answer in their place.
class UserPrompts {
public:
    enum class SaveAnswer { Yes, No, Cancel };
    enum class OverwriteAnswer { Overwrite, SaveAs, Cancel };
    enum class ProtectedAnswer { SaveAs, Cancel };
    using RecoveryChoice = ::RecoveryChoice;

    virtual ~UserPrompts() = default;

    virtual SaveAnswer AskSaveChanges(const QString& documentName) = 0;
    // The file was changed on disk by someone else since it was opened or last saved.
    virtual OverwriteAnswer AskOverwriteChanged(const QString& path) = 0;
    // The file may not be written by this user: "NAME is write-protected", Save As or Cancel.
    virtual ProtectedAnswer AskWriteProtected(const QString& path) = 0;
    // What to do with each map a crash or a kill left behind; one choice per entry.
    virtual std::vector<RecoveryChoice> AskRecovery(const std::vector<RecoveryEntry>& entries) = 0;
    // "" when the user cancels.
    virtual QString AskOpenFileName() = 0;
    virtual QString AskSaveFileName(const QString& suggestedName) = 0;
    // The files to import, as many as the user picks of the kinds the filter names; none when
    // the user cancels.
    virtual QStringList AskImportFileNames(const QString& filter) = 0;
    virtual void ReportError(const QString& message) = 0;
    // A message that asks nothing, such as what an import changed.
    virtual void ReportInformation(const QString& message) = 0;
    // True for OK, false for Cancel.
    virtual bool AskOkCancel(const QString& question) = 0;
    // Whether to open a file that has bytes but no line of a map as an empty map (which a Save
    // would write over it).
    virtual bool AskOpenWithoutMap(const QString& path);
    // The print dialog on the printer; false when the user cancels.
    virtual bool AskPrinter(QPrinter& printer) = 0;
    // One of the items, by its index; -1 when the user cancels.
    virtual int AskChoice(const QString& question, const QStringList& items) = 0;
};

// Qt's message boxes and dialogs, over the window the user is working in.
class QtUserPrompts : public UserPrompts {
public:
    SaveAnswer AskSaveChanges(const QString& documentName) override;
    OverwriteAnswer AskOverwriteChanged(const QString& path) override;
    ProtectedAnswer AskWriteProtected(const QString& path) override;
    std::vector<RecoveryChoice> AskRecovery(const std::vector<RecoveryEntry>& entries) override;
    QString AskOpenFileName() override;
    QString AskSaveFileName(const QString& suggestedName) override;
    QStringList AskImportFileNames(const QString& filter) override;
    void ReportError(const QString& message) override;
    void ReportInformation(const QString& message) override;
    bool AskOkCancel(const QString& question) override;
    bool AskPrinter(QPrinter& printer) override;
    int AskChoice(const QString& question, const QStringList& items) override;
};

// The prompts while printing from the command line: messages go to the terminal, since no one
// is there to answer a dialog, and nothing is saved.
class ConsolePrompts : public UserPrompts {
public:
    SaveAnswer AskSaveChanges(const QString&) override { return SaveAnswer::No; }
    OverwriteAnswer AskOverwriteChanged(const QString&) override { return OverwriteAnswer::Cancel; }
    ProtectedAnswer AskWriteProtected(const QString&) override { return ProtectedAnswer::Cancel; }
    std::vector<RecoveryChoice> AskRecovery(const std::vector<RecoveryEntry>& entries) override
    {
        return std::vector<RecoveryChoice>(entries.size(), RecoveryChoice::Later);
    }
    QString AskOpenFileName() override { return {}; }
    QString AskSaveFileName(const QString&) override { return {}; }
    QStringList AskImportFileNames(const QString&) override { return {}; }
    void ReportError(const QString& message) override;
    void ReportInformation(const QString& message) override;
    bool AskOkCancel(const QString&) override { return false; }
    // Refused with one line, as the command line's export refuses it: what the file holds is no
    // map to print.
    bool AskOpenWithoutMap(const QString& path) override;
    bool AskPrinter(QPrinter&) override { return true; }
    int AskChoice(const QString&, const QStringList&) override { return 0; }
};
