/*
 * Gives callers either the bytes of a file or one sentence for the user that joins the operation,
 * the path and the reason.
 */
#include "app/FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include "app/SafeFileWriter.h"

namespace {

QString Describe(const char* what, const QString& path, const QString& reason)
{
    // The three-argument arg fills all places at once, so a "%3" inside a file name is not taken
    // for the place of the reason.
    return QStringLiteral("Cannot %1 the file \"%2\": %3.").arg(QLatin1String(what), path, reason);
}

}

std::optional<std::string> FileAccess::Read(const QString& path, QString* error)
{
    if (QFileInfo(path).isDir()) {
        *error = Describe("open", path, QStringLiteral("it is a folder"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Describe("open", path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so only error() tells a partial
    // file from a whole or empty one.
    if (file.error() != QFileDevice::NoError) {
        *error = Describe("read", path, file.errorString());
        return std::nullopt;
    }
    return bytes.toStdString();
}

bool FileAccess::WriteAtomically(const QString& path, const std::string& bytes, QString* error)
{
    QString reason;
    if (SafeFileWriter::Write(path, bytes, &reason))
        return true;
    *error = Describe("write", path, reason);
    return false;
}
