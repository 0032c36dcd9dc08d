// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "app/files/SafeFileWriter.h"

namespace {

QString Describe(const char* what, const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot %1 the file \"%2\": %3.").arg(QLatin1String(what), path, reason);
}

// How much one read takes from the file.
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

QString SystemReason(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

// Why a file of that mode is no file to read a map from; none for a regular file.
const char* KindOfNonFile(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISFIFO(mode))
        return "it is a pipe, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is not a regular file";
}

// A file larger than the machine's memory is not even tried: the allocator may promise the
// memory, and the system end the program once it is used.
bool FitsInMemory(off_t size)
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages <= 0 || pageSize <= 0 || size / pageSize < pages;
}

// Closes the file when the reading ends, however it ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { ::close(m_fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

private:
    int m_fd;
};

}

std::optional<std::string> FileAccess::Read(const QString& path, QString* error)
{
    // Opened without waiting, so that a pipe without a writer cannot hold the program in open;
    // what was opened is then looked at, so that nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = Describe("open", path, SystemReason(errno));
        return std::nullopt;
    }
    FileDescriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        *error = Describe("open", path, SystemReason(errno));
        return std::nullopt;
    }
    // A device or a pipe never ends (/dev/zero) or may never come (a pipe without a writer).
    if (const char* kind = KindOfNonFile(status.st_mode)) {
        *error = Describe("open", path, QLatin1String(kind));
        return std::nullopt;
    }
    if (!FitsInMemory(status.st_size)) {
        *error = NotEnoughMemory(path);
        return std::nullopt;
    }
    try {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        char chunk[kReadChunk];
        for (;;) {
            const ssize_t count = ::read(fd, chunk, sizeof chunk);
            if (count == 0)
                return bytes;
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                *error = Describe("read", path, SystemReason(errno));
                return std::nullopt;
            }
            bytes.append(chunk, static_cast<std::size_t>(count));
        }
    } catch (const std::bad_alloc&) {
        *error = NotEnoughMemory(path);
        return std::nullopt;
    } catch (const std::length_error&) {
        *error = NotEnoughMemory(path);
        return std::nullopt;
    }
}

QString FileAccess::NotEnoughMemory(const QString& path)
{
    return Describe("read", path, QStringLiteral("not enough memory to read it"));
}

QString FileAccess::HoldsNoMap(const QString& path) { return QStringLiteral("\"%1\" holds no map").arg(path); }

bool FileAccess::WriteAtomically(const QString& path, const std::string& bytes, QString* error)
{
    QString reason;
    if (SafeFileWriter::Write(path, bytes, &reason))
        return true;
    *error = Describe("write", path, reason);
    return false;
}
