#include "app/UserPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <iostream>

namespace {
// The document type has no extension of its own, so the file dialogs list every file.
const QString kAllFiles = QStringLiteral("All Files (*)");
const QString kTitle = QStringLiteral("Tarnwick");
}

UserPrompts::SaveAnswer QtUserPrompts::AskSaveChanges(const QString& documentName)
{
    auto answer = QMessageBox::question(m_parent, kTitle, QStringLiteral("Save changes to %1?").arg(documentName),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Yes;
    return answer == QMessageBox::No ? SaveAnswer::No : SaveAnswer::Cancel;
}

QString QtUserPrompts::AskOpenFileName()
{
    return QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open"), QString(), kAllFiles);
}

QString QtUserPrompts::AskSaveFileName(const QString& suggestedName)
{
    return QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"), suggestedName, kAllFiles);
}

void QtUserPrompts::ReportError(const QString& message) { QMessageBox::warning(m_parent, kTitle, message); }

bool QtUserPrompts::AskPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void ConsolePrompts::ReportError(const QString& message) { std::cerr << "tarnwick: " << message.toStdString() << '\n'; }
