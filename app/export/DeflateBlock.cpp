// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/DeflateBlock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace {

// Turns a list of tokens into a deflate block whose Huffman codes fit those tokens.
// WriteTokenBlock goes over the tokens twice, once to count symbols and build the codes and once
// to write, with WriteDynamicHeader in between. LengthCode and DistanceCode serve both passes, so
// the symbols counted are the symbols written. Blocks may end in the middle of a byte;
// WriteSyncFlush brings the writer to a byte boundary.
constexpr int kEndOfBlock = 256;
constexpr int kLiteralLengthCodes = 286;
constexpr int kDistanceCodes = 30;
constexpr int kCodeLengthCodes = 19;
constexpr int kLongestCode = 15;
constexpr int kLongestCodeLengthCode = 7;
constexpr std::array<int, kCodeLengthCodes> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                                11, 4,  12, 3, 13, 2, 14, 1, 15};

// A symbol and the extra bits after it.
struct Coded {
    int symbol;
    int extraBits;
    std::uint32_t extra;
};

// Lengths 3 to 10 have a code each, 258 the last; the others share codes by their highest bits.
Coded LengthCode(int length)
{
    // The formula below would give 258 as symbol 284 with extra 31, but deflate has a code of its
    // own for it.
    if (length == DeflateToken::kLongestMatch)
        return {285, 0, 0};
    const auto value = static_cast<std::uint32_t>(length - DeflateToken::kShortestMatch);
    if (value < 8)
        return {257 + static_cast<int>(value), 0, 0};
    // Length 20 gives value 17 (binary 10001): high is 4, extraBits 2, the two bits after the
    // highest are 0, so symbol 257 + 12 + 0 = 269 with extra 1.
    const int high = std::bit_width(value) - 1;
    const int extraBits = high - 2;
    return {257 + 4 * (high - 1) + static_cast<int>((value >> extraBits) & 3), extraBits,
            value & ((1u << extraBits) - 1)};
}

// Distances 1 to 4 have a code each; the others share codes by their highest two bits.
Coded DistanceCode(int distance)
{
    const auto value = static_cast<std::uint32_t>(distance - 1);
    if (value < 4)
        return {static_cast<int>(value), 0, 0};
    // Distance 100 gives value 99 (binary 1100011): high is 6, extraBits 5, the bit after the
    // highest is 1, so symbol 13 with extra 3.
    const int high = std::bit_width(value) - 1;
    const int extraBits = high - 1;
    return {2 * high + static_cast<int>((value >> extraBits) & 1), extraBits, value & ((1u << extraBits) - 1)};
}

}

void WriteDynamicHeader(DeflateBitWriter& bits, const HuffmanCode& literals, const HuffmanCode& distances)
{
    // The header stores these counts less 257 and less 1, so neither may be lower.
    const int literalCount = std::max(257, literals.UsedSymbols());
    const int distanceCount = std::max(1, distances.UsedSymbols());
    std::array<int, kLiteralLengthCodes + kDistanceCodes> lengths{};
    for (int s = 0; s < literalCount; ++s)
        lengths[static_cast<std::size_t>(s)] = literals.Length(s);
    // The distance lengths follow the literal ones without a gap, so a run may cross from one set
    // into the other.
    for (int s = 0; s < distanceCount; ++s)
        lengths[static_cast<std::size_t>(literalCount + s)] = distances.Length(s);
    const int total = literalCount + distanceCount;

    // The lengths in runs: 16 repeats the last length 3 to 6 times, 17 and 18 give 3 to 10 and
    // 11 to 138 zeros.
    std::array<Coded, kLiteralLengthCodes + kDistanceCodes> runs{};
    int runCount = 0;
    std::array<std::uint32_t, kCodeLengthCodes> frequencies{};
    const auto run = [&](int symbol, int extraBits, int extra) {
        runs[static_cast<std::size_t>(runCount++)] = {symbol, extraBits, static_cast<std::uint32_t>(extra)};
        ++frequencies[static_cast<std::size_t>(symbol)];
    };
    for (int i = 0; i < total;) {
        const int length = lengths[static_cast<std::size_t>(i)];
        int same = 1;
        while (i + same < total && lengths[static_cast<std::size_t>(i + same)] == length)
            ++same;
        i += same;
        if (length == 0) {
            // 150 zeros become one run of 138 (extra 127) and one of 12 (extra 1). Fewer than
            // three left over are written singly below.
            for (; same >= 11; same -= std::min(same, 138))
                run(18, 7, std::min(same, 138) - 11);
            if (same >= 3) {
                run(17, 3, same - 3);
                same = 0;
            }
        } else {
            // Symbol 16 repeats what came before, so the length itself goes first. Eight equal
            // lengths become the length, a repeat of 6 and one more length.
            run(length, 0, 0);
            for (--same; same >= 3; same -= std::min(same, 6))
                run(16, 2, std::min(same, 6) - 3);
        }
        for (; same > 0; --same)
            run(length, 0, 0);
    }
    HuffmanCode codeLengths;
    // Code lengths are limited to 7 because each is written in 3 bits.
    codeLengths.Build(frequencies.data(), kCodeLengthCodes, kLongestCodeLengthCode);
    int codeLengthCount = kCodeLengthCodes;
    // Unused entries at the end of the order are left out, but four stay, since the count is
    // stored less 4.
    while (codeLengthCount > 4 && codeLengths.Length(kCodeLengthOrder[static_cast<std::size_t>(codeLengthCount - 1)]) == 0)
        --codeLengthCount;

    bits.Bits(0, 1);  // not the final block
    bits.Bits(2, 2);  // Huffman codes of its own
    bits.Bits(static_cast<std::uint32_t>(literalCount - 257), 5);
    bits.Bits(static_cast<std::uint32_t>(distanceCount - 1), 5);
    bits.Bits(static_cast<std::uint32_t>(codeLengthCount - 4), 4);
    for (int i = 0; i < codeLengthCount; ++i)
        bits.Bits(static_cast<std::uint32_t>(codeLengths.Length(kCodeLengthOrder[static_cast<std::size_t>(i)])), 3);
    for (int i = 0; i < runCount; ++i) {
        const Coded& coded = runs[static_cast<std::size_t>(i)];
        codeLengths.Put(bits, coded.symbol);
        bits.Bits(coded.extra, coded.extraBits);
    }
}

void WriteTokenBlock(DeflateBitWriter& bits, const std::vector<DeflateToken>& tokens)
{
    std::array<std::uint32_t, kLiteralLengthCodes> literalFrequencies{};
    std::array<std::uint32_t, kDistanceCodes> distanceFrequencies{};
    for (const DeflateToken& token : tokens) {
        if (token.length == 0) {
            ++literalFrequencies[token.value];
            continue;
        }
        ++literalFrequencies[static_cast<std::size_t>(LengthCode(token.length).symbol)];
        ++distanceFrequencies[static_cast<std::size_t>(DistanceCode(token.value).symbol)];
    }
    // Each block ends with this symbol once, so it needs a code although no token stands for it.
    literalFrequencies[kEndOfBlock] = 1;
    HuffmanCode literals;
    literals.Build(literalFrequencies.data(), kLiteralLengthCodes, kLongestCode);
    HuffmanCode distances;
    distances.Build(distanceFrequencies.data(), kDistanceCodes, kLongestCode);
    WriteDynamicHeader(bits, literals, distances);
    for (const DeflateToken& token : tokens) {
        if (token.length == 0) {
            literals.Put(bits, token.value);
            continue;
        }
        const Coded length = LengthCode(token.length);
        literals.Put(bits, length.symbol);
        bits.Bits(length.extra, length.extraBits);
        const Coded distance = DistanceCode(token.value);
        distances.Put(bits, distance.symbol);
        bits.Bits(distance.extra, distance.extraBits);
    }
    literals.Put(bits, kEndOfBlock);
}

void WriteSyncFlush(DeflateBitWriter& bits)
{
    // Three zero bits: not final, and stored.
    bits.Bits(0, 3);
    bits.ToByte();
    // The low half goes out first, giving the bytes 00 00 FF FF.
    bits.Bits(0xffff0000u, 32);  // the length 0 and its complement
    bits.Flush();
}
