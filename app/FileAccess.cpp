#include "app/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

QString Describe(const char* what, const QString& path, const QString& reason)
{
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
    if (file.error() != QFileDevice::NoError) {
        *error = Describe("read", path, file.errorString());
        return std::nullopt;
    }
    return bytes.toStdString();
}

bool FileAccess::WriteAtomically(const QString& path, const std::string& bytes, QString* error)
{
    if (QFileInfo(path).isDir()) {
        *error = Describe("write", path, QStringLiteral("it is a folder"));
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, a size limit) shows here and not only as a
    // silently shorter file after the rename.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = Describe("write", path, file.errorString());
        return false;
    }
    qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        int reason = errno;
        *error = Describe("write", path,
                          file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(std::strerror(reason)));
        return false;
    }
    if (!file.commit()) {
        *error = Describe("write", path, file.errorString());
        return false;
    }
    return true;
}
