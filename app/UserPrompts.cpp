// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UserPrompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <iostream>

#include "app/FileDialogPlaces.h"
#include "app/files/FileAccess.h"
#include "app/print/PrintScaling.h"
#include "app/recovery/RecoveryDialog.h"

namespace {
// Caption of the message boxes and the choice dialog; the file dialogs below carry titles of their
// own.
const QString kTitle = QStringLiteral("Tarnwick");
}

UserPrompts::SaveAnswer QtUserPrompts::AskSaveChanges(const QString& documentName)
{
    auto answer = QMessageBox::question(QApplication::activeWindow(), kTitle, QStringLiteral("Save changes to %1?").arg(documentName),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Yes;
    // Escape and closing the box arrive here as Cancel, so a dismissed question is not taken for
    // leave to discard the changes.
    return answer == QMessageBox::No ? SaveAnswer::No : SaveAnswer::Cancel;
}

UserPrompts::OverwriteAnswer QtUserPrompts::AskOverwriteChanged(const QString& path)
{
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("The file \"%1\" has been changed on disk since it was opened or last saved.\n"
                                   "Overwrite it with this map?")
                        .arg(path),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* overwrite = box.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("Save &As..."), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    // Enter picks Save As, so replacing the file on disk takes a deliberate choice.
    box.setDefaultButton(saveAs);
    box.exec();
    // The answer is found by comparing button pointers, since the result of exec does not name a
    // button with a text of its own. Escape or closing the box ends as Cancel.
    if (box.clickedButton() == overwrite)
        return OverwriteAnswer::Overwrite;
    return box.clickedButton() == saveAs ? OverwriteAnswer::SaveAs : OverwriteAnswer::Cancel;
}

UserPrompts::ProtectedAnswer QtUserPrompts::AskWriteProtected(const QString& path)
{
    // Shows the name without its folder: for /maps/office the box says that office is
    // write-protected.
    QMessageBox box(QMessageBox::Warning, kTitle, QStringLiteral("%1 is write-protected").arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(QStringLiteral("Save the map under another name?"));
    QPushButton* saveAs = box.addButton(QStringLiteral("Save &As..."), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.exec();
    return box.clickedButton() == saveAs ? ProtectedAnswer::SaveAs : ProtectedAnswer::Cancel;
}

std::vector<UserPrompts::RecoveryChoice> QtUserPrompts::AskRecovery(const std::vector<RecoveryEntry>& entries)
{
    RecoveryDialog dialog(entries, QApplication::activeWindow());
    // The result of exec is not used; the choices are read from the dialog however it was closed.
    dialog.exec();
    return dialog.Choices();
}

QString QtUserPrompts::AskOpenFileName()
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"),
                                                      FileDialogPlaces::StartFolder(), FileDialogPlaces::Filter());
    // After a cancel the path is empty and still goes to Remember and to the caller, who has to
    // test for it.
    FileDialogPlaces::Remember(path);
    return path;
}

QString QtUserPrompts::AskSaveFileName(const QString& suggestedName)
{
    // Qt's dialog itself asks before an existing file is taken; AskOverwriteChanged is a separate
    // question, about a file changed since it was opened.
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Save As"),
                                                      FileDialogPlaces::Proposal(suggestedName), FileDialogPlaces::Filter());
    FileDialogPlaces::Remember(path);
    return path;
}

QStringList QtUserPrompts::AskImportFileNames(const QString& filter)
{
    // A cancel gives an empty list. Unlike the two dialogs above, this one neither consults nor
    // updates FileDialogPlaces.
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), QStringLiteral("Import"), QString(), filter);
}

void QtUserPrompts::ReportError(const QString& message) { QMessageBox::warning(QApplication::activeWindow(), kTitle, message); }

void QtUserPrompts::ReportInformation(const QString& message)
{
    QMessageBox::information(QApplication::activeWindow(), kTitle, message);
}

bool QtUserPrompts::AskOkCancel(const QString& question)
{
    // Cancel is the default, so OK has to be chosen on purpose; every other way out gives false.
    return QMessageBox::question(QApplication::activeWindow(), kTitle, question, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

int QtUserPrompts::AskChoice(const QString& question, const QStringList& items)
{
    bool ok = false;
    const QString item = QInputDialog::getItem(QApplication::activeWindow(), kTitle, question, items, 0, false, &ok);
    // The list is not editable, so an accepted text is one of the items. With items A, B and C,
    // choosing C gives 2 and cancelling gives -1; of equal texts the first index is returned.
    return ok ? static_cast<int>(items.indexOf(item)) : -1;
}

bool QtUserPrompts::AskPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // The dialog is the parent of the extra page and so deletes it.
    dialog.setOptionTabs({new PrintScalingChoice(&dialog)});
    return dialog.exec() == QDialog::Accepted;
}

bool UserPrompts::AskOpenWithoutMap(const QString& path)
{
    // HoldsNoMap supplies the start of the sentence, and AskOkCancel the answer, so a declined
    // question gives false.
    return AskOkCancel(FileAccess::HoldsNoMap(path) + QStringLiteral("; opening it as an empty map, saving will replace it."));
}

bool ConsolePrompts::AskOpenWithoutMap(const QString& path)
{
    // Says why and then answers no without asking, where the base class would put the question.
    ReportError(FileAccess::HoldsNoMap(path) + QStringLiteral("; nothing is printed."));
    return false;
}

// Goes to the error stream, which keeps messages apart from anything written to standard output.
void ConsolePrompts::ReportError(const QString& message) { std::cerr << "tarnwick: " << message.toStdString() << '\n'; }

void ConsolePrompts::ReportInformation(const QString& message) { std::cerr << message.toStdString() << '\n'; }
