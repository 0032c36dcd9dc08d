// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names to try for the temporary copy before the write gives up.
constexpr int kTemporaryNameAttempts = 16;

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Why a file of that kind is not written; empty for the kinds that are.
QString RefusedKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe (FIFO), not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    if (S_ISBLK(mode))
        return QStringLiteral("it is a block device, not a regular file");
    if (!S_ISREG(mode) && !S_ISCHR(mode))
        return QStringLiteral("it is not a regular file");
    return {};
}

// Every byte, through short writes and interruptions; the errno of a failure, else 0.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool WriteDirectly(const QString& path, std::string_view bytes, QString* reason)
{
    int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *reason = SystemReason(errno);
        return false;
    }
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        *reason = SystemReason(error);
    return error == 0;
}

QString TemporaryPrefix(const QString& fileName) { return QStringLiteral(".%1.tarnwick-").arg(fileName); }

// Temporary files of the targets whose names match the pattern, left by a writing process that
// has ended (a kill between the write and the rename); a live process's are its own business.
void RemoveStaleTemporariesOf(const QDir& folder, const QString& namePattern)
{
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.tarnwick-(\\d+)-[0-9a-z]+\\.tmp$").arg(namePattern));
    const QStringList candidates = folder.entryList({QStringLiteral(".*.tarnwick-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : candidates) {
        QRegularExpressionMatch match = pattern.match(candidate);
        if (!match.hasMatch())
            continue;
        bool number = false;
        qint64 pid = match.captured(1).toLongLong(&number);
        if (number && pid > 0 && pid <= INT32_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(folder.filePath(candidate));
    }
}

bool Replace(const QString& path, std::string_view bytes, const struct stat* existing, QString* reason)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    RemoveStaleTemporariesOf(folder, QRegularExpression::escape(target.fileName()));

    QString temporary;
    int fd = -1;
    // The token makes a name no other write is using; a clash only means another try.
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = folder.filePath(QStringLiteral("%1%2-%3.tmp")
                                        .arg(TemporaryPrefix(target.fileName()))
                                        .arg(::getpid())
                                        .arg(QString::number(QRandomGenerator::global()->generate(), 36)));
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *reason = SystemReason(errno);
        return false;
    }
    int error = 0;
    // The replaced file keeps its permissions; a new one gets the umask's, as any new file.
    if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0)
        error = errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    // On disk before the rename, so that a power loss cannot leave an empty file under the name.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(QFile::encodeName(temporary).constData());
        *reason = SystemReason(error);
        return false;
    }
    // The rename itself on disk too; a folder that cannot be synced still holds the new file.
    int folderFd = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}

bool SafeFileWriter::Write(const QString& path, std::string_view bytes, QString* reason)
{
    // A link is followed: the file it names is replaced and the link stays.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) != 0) {
        if (errno != ENOENT) {
            *reason = SystemReason(errno);
            return false;
        }
        return Replace(target, bytes, nullptr, reason);
    }
    if (QString refused = RefusedKind(status.st_mode); !refused.isEmpty()) {
        *reason = refused;
        return false;
    }
    return S_ISCHR(status.st_mode) ? WriteDirectly(target, bytes, reason) : Replace(target, bytes, &status, reason);
}

void SafeFileWriter::RemoveStaleTemporaries(const QString& folder) { RemoveStaleTemporariesOf(QDir(folder), QStringLiteral(".+")); }
