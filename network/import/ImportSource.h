// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// A file to import, read front to back in chunks of bounded size, so that memory never grows
// with the file. It refuses a file larger than the largest import and a line longer than the
// longest line any of the formats writes, before either is held in memory, and drops a UTF-8
// byte-order mark. Every refusal is an ImportError naming the file (and the line).
class ImportSource {
public:
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;
    static constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;
    static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

    // The limits may be lowered for a test; the chunk size too, to show chunk edges.
    explicit ImportSource(std::string path, std::size_t chunkBytes = kChunkBytes,
                          std::uint64_t maxFileBytes = kMaxFileBytes, std::size_t maxLineBytes = kMaxLineBytes);

    const std::string& Path() const { return m_path; }
    // The file's name without folder and extension.
    std::string BaseName() const;
    // The file's first bytes (up to one full chunk, less the byte-order mark), without reading
    // them away: for telling the format.
    std::string_view Head() const { return m_head; }
    // The next bytes, empty at the end of the file.
    std::string_view NextChunk();
    // The line the next byte to be handed out is on, counting from 1.
    std::size_t Line() const { return m_line; }
    [[noreturn]] void Fail(std::size_t line, const std::string& reason) const;

private:
    void CheckLines(std::string_view chunk);

    std::string m_path;
    std::size_t m_chunkBytes;
    std::size_t m_maxLineBytes;
    std::ifstream m_file;
    std::string m_head;
    std::size_t m_headGiven = 0;
    std::string m_chunk;
    std::size_t m_line = 1;
    std::size_t m_lineBytes = 0;
};
