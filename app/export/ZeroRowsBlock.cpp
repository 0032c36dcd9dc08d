// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ZeroRowsBlock.h"

#include <array>
#include <cstdint>

#include "app/export/DeflateBitWriter.h"
#include "app/export/DeflateBlock.h"
#include "app/export/DeflateToken.h"
#include "app/export/HuffmanCode.h"

namespace {

constexpr int kUpFilter = 2;
constexpr int kEndOfBlock = 256;
// The shortest length code; it keeps the code complete when no remainder is written.
constexpr int kFillerLengthCode = 257;
constexpr int kLongestMatchCode = 285;  // a match of 258 bytes, the longest, without extra bits
constexpr int kLiteralLengthCodes = kLongestMatchCode + 1;
// The first length of the length codes 257 to 284 and their extra bits.
constexpr std::array<int, 28> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23,
                                             27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227};
constexpr std::array<int, 28> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                              2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

}

void AppendZeroRowsBlock(std::string& out, std::size_t rowLength, std::size_t rows)
{
    // Each row: its filter byte and a zero as literals, then the other zeros as matches a byte
    // back, of 258 bytes and one of the remainder (or the remainder as literals, when it is
    // shorter than any match).
    const std::size_t zeros = rowLength - 2;
    const std::size_t longMatches = zeros / DeflateToken::kLongestMatch;
    const int remainder = static_cast<int>(zeros % DeflateToken::kLongestMatch);
    int remainderCode = kFillerLengthCode;
    while (remainder >= DeflateToken::kShortestMatch && remainderCode + 1 < kLongestMatchCode &&
           kLengthBase[static_cast<std::size_t>(remainderCode + 1 - kFillerLengthCode)] <= remainder)
        ++remainderCode;

    std::array<std::uint8_t, kLiteralLengthCodes> lengths{};
    lengths[0] = 3;
    lengths[kUpFilter] = 3;
    lengths[kEndOfBlock] = 3;
    lengths[static_cast<std::size_t>(remainderCode)] = 3;
    lengths[kLongestMatchCode] = 1;
    HuffmanCode literals;
    literals.Assign(lengths.data(), kLiteralLengthCodes);
    // Distance 1 is code 0; code 1 only completes the code.
    const std::array<std::uint8_t, 2> distanceLengths = {1, 1};
    HuffmanCode distances;
    distances.Assign(distanceLengths.data(), 2);

    DeflateBitWriter bits(out);
    const auto put = [&](int s) { literals.Put(bits, s); };
    constexpr std::uint32_t kDistanceOne = 0;  // distance code 0, whose one-bit code is 0
    WriteDynamicHeader(bits, literals, distances);
    for (std::size_t row = 0; row < rows; ++row) {
        put(kUpFilter);
        put(0);
        for (std::size_t i = 0; i < longMatches; ++i) {
            put(kLongestMatchCode);
            bits.Bits(kDistanceOne, 1);
        }
        if (remainder >= DeflateToken::kShortestMatch) {
            put(remainderCode);
            const auto index = static_cast<std::size_t>(remainderCode - kFillerLengthCode);
            bits.Bits(static_cast<std::uint32_t>(remainder - kLengthBase[index]), kLengthExtra[index]);
            bits.Bits(kDistanceOne, 1);
        } else {
            for (int i = 0; i < remainder; ++i)
                put(0);
        }
    }
    put(kEndOfBlock);
    WriteSyncFlush(bits);
}
