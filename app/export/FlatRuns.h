// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/export/DeflateToken.h"

// Unfiltered PNG rows with their long runs of one colour cut down to the run's first pixel. A row
// of a map's picture repeats titles and pictures from earlier in the row, which deflate finds
// better unfiltered than after any filter (an 8 % smaller file on the 10,000-symbol benchmark map
// than Up). A deflater's time goes by the bytes it reads, and most bytes of a map's picture are
// the paper and the fills between its few lines and letters: it is given the cut rows, and the
// tokens it makes of them are turned into tokens of the whole rows, each cut run a match 3 bytes
// back. A match whose source and destination have a cut between them reaches further back in the
// whole rows; one that reaches beyond deflate's window is written as literals instead. Matches
// are a deflater's own, so the file is about as small as the deflater makes it of the whole rows.
class FlatRuns {
public:
    // Starts rows anew.
    void Clear();
    // Appends a row of pixels as 0xAARRGGBB: the filter type 0, then red, green and blue of each.
    // The checksum is carried over the whole row.
    std::uint32_t Add(const QRgb* pixels, int width, std::uint32_t adler);

    // The cut rows, for the deflater.
    const unsigned char* Bytes() const { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }

    // The tokens of the whole rows for a block of tokens of the cut rows, the blocks in order; the
    // last block takes the runs cut at the rows' end.
    void Expand(const std::vector<DeflateToken>& cut, bool last, std::vector<DeflateToken>& whole);

    // Runs of fewer pixels stay. On the 10,000-symbol benchmark map, cutting the runs of 10 and
    // more takes 40 % off the time of a one-core export for a 0.7 % larger file; from 3 to 10 the
    // file hardly changes, from 12 on it grows, by 2 % at 16 and 8 % at 32, as more of the cuts fall
    // where the pictures repeat differently.
    static constexpr int kShortestCut = 10;

private:
    struct Cut {
        std::size_t at;       // where in the cut rows the run's bytes after its first pixel were
        std::size_t removed;  // the bytes cut up to and with this run
    };

    std::size_t RemovedBefore(std::size_t cut) const { return cut == 0 ? 0 : m_cuts[cut - 1].removed; }
    std::size_t CutBytes(std::size_t cut) const { return m_cuts[cut].removed - RemovedBefore(cut); }
    // Whether the cuts took as many bytes of the same colour.
    bool SameRun(std::size_t cut, std::size_t other) const;
    // The cut runs at the position, as matches.
    void PutCuts(std::size_t position, std::vector<DeflateToken>& whole);
    // Whole rows' bytes as a match, or as the literals of the cut rows' bytes from there when no
    // match can be.
    void PutPiece(std::size_t at, std::size_t length, std::size_t distance, std::vector<DeflateToken>& whole) const;

    std::unique_ptr<unsigned char[]> m_bytes;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    std::vector<Cut> m_cuts;
    std::size_t m_position = 0;  // of the next token's bytes in the cut rows
    std::size_t m_nextCut = 0;   // the first cut at or after it not yet put
};
