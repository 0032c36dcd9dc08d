// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "app/export/DeflateBitWriter.h"

// A canonical Huffman code as deflate defines it: each symbol's code length, and codes assigned
// in order of length and then of symbol.
class HuffmanCode {
public:
    static constexpr int kMostSymbols = 288;

    // The code for symbols of these frequencies whose lengths are at most maxBits. At least two
    // symbols get a code, those of frequency 0 first, so that the code is complete: zlib's decoder
    // refuses an incomplete one.
    void Build(const std::uint32_t* frequencies, int symbols, int maxBits);
    // A code of these lengths, which must make a complete code.
    void Assign(const std::uint8_t* lengths, int symbols);

    void Put(DeflateBitWriter& bits, int symbol) const
    {
        bits.Bits(m_codes[static_cast<std::size_t>(symbol)], m_lengths[static_cast<std::size_t>(symbol)]);
    }
    int Length(int symbol) const { return m_lengths[static_cast<std::size_t>(symbol)]; }
    int Symbols() const { return m_symbols; }
    // The symbols up to the last that has a code.
    int UsedSymbols() const;

private:
    std::array<std::uint8_t, kMostSymbols> m_lengths{};
    std::array<std::uint16_t, kMostSymbols> m_codes{};  // reversed, for the writer's bit order
    int m_symbols = 0;
};
