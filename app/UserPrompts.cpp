// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UserPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <iostream>

#include "app/FileDialogPlaces.h"
#include "app/print/PrintScaling.h"
#include "app/recovery/RecoveryDialog.h"

namespace {
const QString kTitle = QStringLiteral("Tarnwick");
}

UserPrompts::SaveAnswer QtUserPrompts::AskSaveChanges(const QString& documentName)
{
    auto answer = QMessageBox::question(QApplication::activeWindow(), kTitle, QStringLiteral("Save changes to %1?").arg(documentName),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Yes;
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
    box.setDefaultButton(saveAs);
    box.exec();
    if (box.clickedButton() == overwrite)
        return OverwriteAnswer::Overwrite;
    return box.clickedButton() == saveAs ? OverwriteAnswer::SaveAs : OverwriteAnswer::Cancel;
}

std::vector<UserPrompts::RecoveryChoice> QtUserPrompts::AskRecovery(const std::vector<RecoveryEntry>& entries)
{
    RecoveryDialog dialog(entries, QApplication::activeWindow());
    dialog.exec();
    return dialog.Choices();
}

QString QtUserPrompts::AskOpenFileName()
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"),
                                                      FileDialogPlaces::StartFolder(), FileDialogPlaces::Filter());
    FileDialogPlaces::Remember(path);
    return path;
}

QString QtUserPrompts::AskSaveFileName(const QString& suggestedName)
{
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Save As"),
                                                      FileDialogPlaces::Proposal(suggestedName), FileDialogPlaces::Filter());
    FileDialogPlaces::Remember(path);
    return path;
}

void QtUserPrompts::ReportError(const QString& message) { QMessageBox::warning(QApplication::activeWindow(), kTitle, message); }

bool QtUserPrompts::AskOkCancel(const QString& question)
{
    return QMessageBox::question(QApplication::activeWindow(), kTitle, question, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

bool QtUserPrompts::AskPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOptionTabs({new PrintScalingChoice(&dialog)});
    return dialog.exec() == QDialog::Accepted;
}

void ConsolePrompts::ReportError(const QString& message) { std::cerr << "tarnwick: " << message.toStdString() << '\n'; }
