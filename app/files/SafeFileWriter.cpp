// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/files/KeptCopyJournal.h"

namespace {

// Names to try for the temporary copy before the write gives up.
constexpr int kTemporaryNameAttempts = 16;
// Links followed before the write gives up, as the system itself does.
constexpr int kMostLinksFollowed = 40;
// The permission bits a new file asks for (the umask takes its share), and those of a copy that
// may hold what a private file held.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kAnyWriteBit = 0222;

std::atomic<KeptCopyJournal*> g_journal{nullptr};

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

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
    int fd = ::open(Native(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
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

// The renames and removals in the folder on disk too; a folder that cannot be synced still
// holds what was done.
void SyncFolder(const QString& folder)
{
    int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A link that someone else put in a shared folder (sticky and writable by all, as /tmp): the
// system itself does not follow it for another user, so that no one is made to write where the
// link's owner chose. Followed by hand, the same rule must hold.
bool PlantedLink(const QString& link, const struct stat& status)
{
    struct stat folder {};
    if (::stat(Native(QFileInfo(link).absolutePath()).constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && status.st_uid != ::geteuid() && status.st_uid != folder.st_uid;
}

// The file that the path names once every symbolic link on the way is followed; it may be
// missing (a new file, or the target of a dangling link, which is then made). Empty with
// *reason set when the links go round in a circle, cannot be read or were planted.
QString FollowLinks(const QString& path, QString* reason)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(Native(current).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        if (PlantedLink(current, status)) {
            *reason = QStringLiteral("it is a link that another user made in a shared folder");
            return {};
        }
        QByteArray target(static_cast<qsizetype>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(Native(current).constData(), target.data(), static_cast<std::size_t>(target.size()));
        if (length < 0) {
            *reason = SystemReason(errno);
            return {};
        }
        target.truncate(length);
        // A relative link names a file beside the link, not beside the program.
        current = QDir::cleanPath(QFileInfo(current).absoluteDir().absoluteFilePath(QFile::decodeName(target)));
    }
    *reason = SystemReason(ELOOP);
    return {};
}

bool WriteProtected(const QString& path, const struct stat& status)
{
    if (::faccessat(AT_FDCWD, Native(path).constData(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return true;
    return (status.st_mode & kAnyWriteBit) == 0;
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

// A new file beside the target holding the bytes, synced, and closed unless *open is given
// (which then takes the descriptor); its path, or empty with *error set.
QString WriteTemporary(const QString& target, std::string_view bytes, mode_t mode, int* error, int* open = nullptr)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    QString temporary;
    int fd = -1;
    // The token makes a name no other write is using; a clash only means another try. Made
    // afresh and never through a link that someone put under the name.
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = folder.filePath(QStringLiteral("%1%2-%3.tmp")
                                        .arg(TemporaryPrefix(info.fileName()))
                                        .arg(::getpid())
                                        .arg(QString::number(QRandomGenerator::global()->generate(), 36)));
        fd = ::open(Native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = errno;
        return {};
    }
    *error = WriteAll(fd, bytes);
    // On disk before anything depends on it: a power loss must not leave an empty file.
    if (*error == 0 && ::fsync(fd) != 0)
        *error = errno;
    if (open && *error == 0) {
        *open = fd;
        return temporary;
    }
    if (::close(fd) != 0 && *error == 0)
        *error = errno;
    if (*error != 0) {
        ::unlink(Native(temporary).constData());
        return {};
    }
    return temporary;
}

// Gives the open file the old file's owner, group and permission bits. False with *inPlace set
// when the process may not give them, so the old file must be written in place instead.
int KeepOwnerAndMode(int fd, const struct stat& old, bool* inPlace)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return errno;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM)
            return errno;
        *inPlace = true;
        return 0;
    }
    // After the owner: a change of owner clears the set-user and set-group bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// The file opened for writing, if it is still the one that was looked at; -1 with *error set.
int OpenSameFile(const QString& path, const struct stat& old, int* error)
{
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_dev != old.st_dev || now.st_ino != old.st_ino || !S_ISREG(now.st_mode)) {
        *error = EAGAIN;
        ::close(fd);
        return -1;
    }
    return fd;
}

// The new content into the old file itself, with the complete copy kept beside it until the
// file is synced. A failure on the way leaves the copy (and its record) in place for the
// recovery offer, and says where it is.
bool WriteInPlace(const QString& path, const QString& temporary, std::string_view bytes, const struct stat& old, QString* reason)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString kept = temporary.chopped(4) + QStringLiteral(".kept");
    KeptCopyJournal* journal = g_journal.load();
    // Known before it takes its name: a copy under that name is complete and recorded.
    const bool recorded = journal && journal->Begin(path, kept);
    if (::rename(Native(temporary).constData(), Native(kept).constData()) != 0) {
        *reason = SystemReason(errno);
        ::unlink(Native(temporary).constData());
        if (recorded)
            journal->End(kept);
        return false;
    }
    SyncFolder(folder);
    int error = 0;
    const int fd = OpenSameFile(path, old, &error);
    if (fd < 0) {
        // Nothing of the file was touched: the copy has nothing to save.
        *reason = SystemReason(error);
        ::unlink(Native(kept).constData());
        if (recorded)
            journal->End(kept);
        return false;
    }
    error = WriteAll(fd, bytes);
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        *reason = QStringLiteral("%1; the new content is kept in \"%2\"").arg(SystemReason(error), kept);
        return false;
    }
    ::unlink(Native(kept).constData());
    SyncFolder(folder);
    if (recorded)
        journal->End(kept);
    return true;
}

bool Replace(const QString& path, std::string_view bytes, const struct stat* existing, QString* reason)
{
    const QFileInfo target(path);
    RemoveStaleTemporariesOf(target.absoluteDir(), QRegularExpression::escape(target.fileName()));
    int error = 0;
    int fd = -1;
    // A copy of an existing file is private until it has the old file's owner and bits.
    const QString temporary = WriteTemporary(path, bytes, existing ? kPrivateMode : kNewFileMode, &error, &fd);
    if (temporary.isEmpty()) {
        *reason = SystemReason(error);
        return false;
    }
    // Another name for the file would keep the old content if the new were renamed over this one.
    bool inPlace = existing && existing->st_nlink > 1;
    if (existing && !inPlace)
        error = KeepOwnerAndMode(fd, *existing, &inPlace);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && inPlace)
        return WriteInPlace(path, temporary, bytes, *existing, reason);
    if (error == 0 && ::rename(Native(temporary).constData(), Native(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(Native(temporary).constData());
        *reason = SystemReason(error);
        return false;
    }
    SyncFolder(target.absolutePath());
    return true;
}

}

bool SafeFileWriter::Write(const QString& path, std::string_view bytes, QString* reason)
{
    const QString target = FollowLinks(path, reason);
    if (target.isEmpty())
        return false;
    struct stat status {};
    if (::stat(Native(target).constData(), &status) != 0) {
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
    if (S_ISCHR(status.st_mode))
        return WriteDirectly(target, bytes, reason);
    if (WriteProtected(target, status)) {
        *reason = WriteProtectedReason();
        return false;
    }
    return Replace(target, bytes, &status, reason);
}

bool SafeFileWriter::WriteFresh(const QString& path, std::string_view bytes, QString* reason)
{
    const QFileInfo target(path);
    int error = 0;
    const QString temporary = WriteTemporary(path, bytes, kPrivateMode, &error);
    // A rename replaces a link under the name itself, never what the link points to.
    if (!temporary.isEmpty() && ::rename(Native(temporary).constData(), Native(path).constData()) != 0) {
        error = errno;
        ::unlink(Native(temporary).constData());
    }
    if (error != 0) {
        *reason = SystemReason(error);
        return false;
    }
    SyncFolder(target.absolutePath());
    return true;
}

bool SafeFileWriter::IsWriteProtected(const QString& path)
{
    QString reason;
    const QString target = FollowLinks(path, &reason);
    struct stat status {};
    return !target.isEmpty() && ::stat(Native(target).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           WriteProtected(target, status);
}

QString SafeFileWriter::WriteProtectedReason() { return QStringLiteral("it is write-protected"); }

void SafeFileWriter::RemoveStaleTemporaries(const QString& folder) { RemoveStaleTemporariesOf(QDir(folder), QStringLiteral(".+")); }

void SafeFileWriter::SetJournal(KeptCopyJournal* journal) { g_journal.store(journal); }

bool SafeFileWriter::IsKeptCopyName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.tarnwick-\\d+-[0-9a-z]+\\.kept$"));
    return pattern.match(fileName).hasMatch();
}
