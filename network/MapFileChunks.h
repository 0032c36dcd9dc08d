// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

class CNetworkEntityContainer;

// Below this size a file is read on one thread: starting threads would cost more than they save.
// Above it, each chunk of about this size goes to a thread of its own.
constexpr std::size_t kMapFileChunkBytes = std::size_t{1} << 20;

// The threads a large file is read on: every core.
int MapFileReadingThreads();

// ReadMapFile with the file cut into chunks of whole lines, about chunkBytes each, read on that
// many threads and joined in file order. Each line is read in place: its tag picks the one reader
// that can take it, and the fields are views into the bytes. The map, its names and order, the
// lines taken and the name counter come out as ReadMapFileOnOneThread leaves them.
std::size_t ReadMapFileInChunks(CNetworkEntityContainer& map, std::string_view bytes, std::size_t chunkBytes,
                                int threads);
