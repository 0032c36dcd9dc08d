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
#include <vector>

#include "app/files/SafeFileWriter.h"
#include "network/FaultedMemory.h"
#include "network/ParallelRanges.h"

namespace {

QString Describe(const char* what, const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot %1 the file \"%2\": %3.").arg(QLatin1String(what), path, reason);
}

// How much more room a read gets once the file has grown past the size it had when opened.
constexpr std::size_t kReadChunk = std::size_t{1} << 16;
// The copy out of the system's cache of the file runs at about the speed of one core, so a large
// file is copied in parts on several cores at once, each part no shorter than this.
constexpr std::size_t kShortestPart = std::size_t{16} << 20;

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

// How many bytes a read put in place, from its start on, and the error that stopped it, if any.
struct Filled {
    std::size_t bytes = 0;
    int error = 0;
};

// Reads the file's bytes begin .. end - 1 into the same places of data, up to the end of the file.
Filled ReadRange(int fd, char* data, std::size_t begin, std::size_t end)
{
    std::size_t at = begin;
    while (at < end) {
        const ssize_t count = ::pread(fd, data + at, end - at, static_cast<off_t>(at));
        if (count == 0)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {at - begin, errno};
        at += static_cast<std::size_t>(count);
    }
    return {at - begin, 0};
}

// Reads the first size bytes of the file into data, in parts on several threads. Counts the bytes
// up to the first part that found the end of the file: one made shorter meanwhile leaves no gap.
Filled ReadInParts(int fd, char* data, std::size_t size)
{
    const ParallelRanges parts(size, kShortestPart);
    std::vector<Filled> read(parts.size());
    parts.Run([&](std::size_t part, std::size_t begin, std::size_t end) { read[part] = ReadRange(fd, data, begin, end); });
    Filled filled;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        if (read[part].error != 0)
            return {filled.bytes, read[part].error};
        filled.bytes += read[part].bytes;
        if (filled.bytes < parts.End(part))
            break;
    }
    return filled;
}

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
        // Read straight into the text, sized for the whole file, its pages supplied at once: the
        // parts take it all and one more read sees the end. A file that grows meanwhile is read
        // on to its end.
        const auto size = static_cast<std::size_t>(status.st_size);
        std::string bytes;
        bytes.reserve(size + 1);
        FaultInMemory(bytes.data(), bytes.capacity());
        bytes.resize(size + 1);
        Filled filled = ReadInParts(fd, bytes.data(), size);
        while (filled.error == 0) {
            if (filled.bytes == bytes.size())
                bytes.resize(bytes.size() + kReadChunk);
            const Filled more = ReadRange(fd, bytes.data(), filled.bytes, bytes.size());
            filled = {filled.bytes + more.bytes, more.error};
            if (filled.error == 0 && filled.bytes < bytes.size()) {
                bytes.resize(filled.bytes);
                return bytes;
            }
        }
        *error = Describe("read", path, SystemReason(filled.error));
        return std::nullopt;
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
