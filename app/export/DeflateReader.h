// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "app/export/DeflateToken.h"

// A complete raw deflate stream read as the literals and matches of its blocks, one block at a
// time, without making their bytes: so that another writer may write them again, with other codes
// and among other tokens of its own.
class DeflateReader {
public:
    DeflateReader(const unsigned char* data, std::size_t size);

    // The tokens of the next block in place of tokens' contents; false once the final block was
    // read, or when the data is no valid stream (then Failed).
    bool Next(std::vector<DeflateToken>& tokens);
    // Whether the block that Next gave last is the stream's final one.
    bool Final() const { return m_final; }
    bool Failed() const { return m_failed; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_bit = 0;
    std::size_t m_produced = 0;  // the stream's bytes so far, which a match may reach back into
    bool m_final = false;
    bool m_failed = false;
};
