// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/ImportSource.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "network/import/ImportError.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string MiB(std::uint64_t bytes)
{
    // Rounds up, so a file one byte over a 256 MiB limit is reported as 257 MiB rather than as the
    // limit itself.
    return std::to_string((bytes + (std::uint64_t{1} << 20) - 1) >> 20) + " MiB";
}

}  // namespace

// A chunk size of 0 is raised to 1, since an empty chunk means the end of the file to the caller.
ImportSource::ImportSource(std::string path, std::size_t chunkBytes, std::uint64_t maxFileBytes,
                           std::size_t maxLineBytes)
    : m_path(std::move(path)), m_chunkBytes(std::max<std::size_t>(chunkBytes, 1)), m_maxLineBytes(maxLineBytes)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(m_path, error);
    // If the status call reports no error but nothing exists at the path, the message uses the
    // system's text for a missing file.
    if (error || !fs::exists(status))
        Fail(0, "cannot be read: " + (error ? error.message() : std::string(std::strerror(ENOENT))));
    if (!fs::is_regular_file(status))
        Fail(0, "is not a file");
    // Checked before opening, so an oversized file is never read. A file exactly at the limit
    // passes, and a size that cannot be told does not stop the import.
    const std::uint64_t size = fs::file_size(m_path, error);
    if (!error && size > maxFileBytes)
        Fail(0, "is too large to import (" + MiB(size) + "; at most " + MiB(maxFileBytes) + ")");
    m_file.open(m_path, std::ios::binary);
    if (!m_file)
        Fail(0, std::string("cannot be read: ") + std::strerror(errno));
    // At least the default chunk even when a smaller one is asked for, so that telling the format
    // does not depend on the chunk size.
    m_head.resize(std::max(m_chunkBytes, kChunkBytes));
    m_file.read(m_head.data(), static_cast<std::streamsize>(m_head.size()));
    m_head.resize(static_cast<std::size_t>(m_file.gcount()));
    if (std::string_view(m_head).starts_with(kByteOrderMark))
        m_head.erase(0, kByteOrderMark.size());
}

// Hands out the bytes already read for Head first, then reads on from the file. The view points
// into a member buffer, so the caller must be done with it before the next call.
std::string_view ImportSource::NextChunk()
{
    std::string_view chunk;
    if (m_headGiven < m_head.size()) {
        chunk = std::string_view(m_head).substr(m_headGiven, m_chunkBytes);
        m_headGiven += chunk.size();
    } else if (m_file) {
        m_chunk.resize(m_chunkBytes);
        m_file.read(m_chunk.data(), static_cast<std::streamsize>(m_chunk.size()));
        m_chunk.resize(static_cast<std::size_t>(m_file.gcount()));
        // A short read at the end of the file is normal and returns what was read; only a real
        // read error fails.
        if (m_file.bad())
            Fail(m_line, std::string("cannot be read: ") + std::strerror(errno));
        chunk = m_chunk;
    }
    CheckLines(chunk);
    return chunk;
}

void ImportSource::CheckLines(std::string_view chunk)
{
    // m_lineBytes carries over between chunks, so a line is measured whole wherever the edges
    // fall. With a limit of 10, "abcdef" passes, then "ghijk\n" brings the line to 11 and fails.
    // The line break itself is not counted.
    for (;;) {
        const std::size_t end = chunk.find('\n');
        const std::size_t length = end == std::string_view::npos ? chunk.size() : end;
        m_lineBytes += length;
        if (m_lineBytes > m_maxLineBytes)
            Fail(m_line, "the line is longer than " + MiB(m_maxLineBytes) + ", more than any import holds");
        if (end == std::string_view::npos)
            return;
        ++m_line;
        m_lineBytes = 0;
        chunk.remove_prefix(end + 1);
    }
}

std::string ImportSource::BaseName() const
{
    // Only the last extension goes: "scan.tar.gz" gives "scan.tar".
    return std::filesystem::path(m_path).stem().string();
}

void ImportSource::Fail(std::size_t line, const std::string& reason) const
{
    throw ImportError(m_path, line, reason);
}
