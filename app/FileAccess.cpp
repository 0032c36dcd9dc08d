#include "app/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (!file.open(QIODevice::WriteOnly)) {
        *error = Describe("write", path, file.errorString());
        return false;
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        *error = Describe("write", path, file.errorString());
        return false;
    }
    return true;
}
