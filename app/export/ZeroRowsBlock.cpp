// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ZeroRowsBlock.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int kUpFilter = 2;
constexpr int kEndOfBlock = 256;
// The shortest length code; it keeps the code complete when no remainder is written.
constexpr int kFillerLengthCode = 257;
constexpr int kLongestMatchCode = 285;  // a match of 258 bytes, the longest, without extra bits
constexpr int kLongestMatch = 258;
constexpr int kShortestMatch = 3;
constexpr int kLiteralLengthCodes = kLongestMatchCode + 1;
constexpr int kDistanceCodes = 2;  // distance 1 is code 0; code 1 only completes the code
constexpr int kLengthCount = kLiteralLengthCodes + kDistanceCodes;
// The first length of the length codes 257 to 284 and their extra bits.
constexpr std::array<int, 28> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23,
                                             27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227};
constexpr std::array<int, 28> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                              2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
// The code length code of this block: 3 and the runs of zeros (17, 18) in two bits, 0 and 1 in
// three. The block header gives its lengths in this order, up to symbol 1.
constexpr std::array<int, 18> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
constexpr std::array<int, 19> kCodeLengthLengths = {3, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2};

// Bits packed from the lowest bit of each byte up, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : m_out(out) {}

    void Bits(std::uint32_t value, int count)
    {
        m_buffer |= static_cast<std::uint64_t>(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(static_cast<char>(m_buffer & 0xff));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }

    // Huffman codes go most significant bit first.
    void Code(std::uint32_t code, int length)
    {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(reversed, length);
    }

    void ToByte()
    {
        if (m_count > 0)
            Bits(0, 8 - m_count);
    }

private:
    std::string& m_out;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

// The canonical codes that deflate assigns to code lengths: shorter first, in symbol order.
template <std::size_t N>
std::array<std::uint32_t, N> CanonicalCodes(const std::array<int, N>& lengths)
{
    std::array<int, 16> count{};
    for (int length : lengths)
        ++count[static_cast<std::size_t>(length)];
    count[0] = 0;
    std::array<std::uint32_t, 16> next{};
    std::uint32_t code = 0;
    for (std::size_t length = 1; length < next.size(); ++length) {
        code = (code + static_cast<std::uint32_t>(count[length - 1])) << 1;
        next[length] = code;
    }
    std::array<std::uint32_t, N> codes{};
    for (std::size_t s = 0; s < N; ++s)
        if (lengths[s] != 0)
            codes[s] = next[static_cast<std::size_t>(lengths[s])]++;
    return codes;
}

// The code lengths of both codes, zeros in runs.
void WriteLengths(BitWriter& bits, const std::array<int, kLengthCount>& lengths)
{
    const std::array<std::uint32_t, 19> codes = CanonicalCodes(kCodeLengthLengths);
    const auto symbol = [&](int s) {
        bits.Code(codes[static_cast<std::size_t>(s)], kCodeLengthLengths[static_cast<std::size_t>(s)]);
    };
    for (std::size_t i = 0; i < lengths.size();) {
        if (lengths[i] != 0) {
            symbol(lengths[i]);
            ++i;
            continue;
        }
        std::size_t zeros = 0;
        while (i + zeros < lengths.size() && lengths[i + zeros] == 0)
            ++zeros;
        i += zeros;
        for (; zeros >= 11; zeros -= std::min<std::size_t>(zeros, 138)) {
            symbol(18);
            bits.Bits(static_cast<std::uint32_t>(std::min<std::size_t>(zeros, 138) - 11), 7);
        }
        if (zeros >= 3) {
            symbol(17);
            bits.Bits(static_cast<std::uint32_t>(zeros - 3), 3);
            zeros = 0;
        }
        for (; zeros > 0; --zeros)
            symbol(0);
    }
}

}

void AppendZeroRowsBlock(std::string& out, std::size_t rowLength, std::size_t rows)
{
    // Each row: its filter byte and a zero as literals, then the other zeros as matches a byte
    // back, of 258 bytes and one of the remainder (or the remainder as literals, when it is
    // shorter than any match).
    const std::size_t zeros = rowLength - 2;
    const std::size_t longMatches = zeros / kLongestMatch;
    const int remainder = static_cast<int>(zeros % kLongestMatch);
    int remainderCode = kFillerLengthCode;
    while (remainder >= kShortestMatch && remainderCode + 1 < kLongestMatchCode &&
           kLengthBase[static_cast<std::size_t>(remainderCode + 1 - kFillerLengthCode)] <= remainder)
        ++remainderCode;

    std::array<int, kLengthCount> lengths{};
    lengths[0] = 3;
    lengths[kUpFilter] = 3;
    lengths[kEndOfBlock] = 3;
    lengths[static_cast<std::size_t>(remainderCode)] = 3;
    lengths[kLongestMatchCode] = 1;
    lengths[kLiteralLengthCodes] = 1;
    lengths[kLiteralLengthCodes + 1] = 1;
    std::array<int, kLiteralLengthCodes> literalLengths{};
    std::copy(lengths.begin(), lengths.begin() + kLiteralLengthCodes, literalLengths.begin());
    const std::array<std::uint32_t, kLiteralLengthCodes> codes = CanonicalCodes(literalLengths);

    BitWriter bits(out);
    const auto put = [&](int s) {
        bits.Code(codes[static_cast<std::size_t>(s)], literalLengths[static_cast<std::size_t>(s)]);
    };
    constexpr std::uint32_t kDistanceOne = 0;  // distance code 0, whose one-bit code is 0
    bits.Bits(0, 1);  // not the final block
    bits.Bits(2, 2);  // Huffman codes of its own
    bits.Bits(kLiteralLengthCodes - 257, 5);
    bits.Bits(kDistanceCodes - 1, 5);
    bits.Bits(static_cast<std::uint32_t>(kCodeLengthOrder.size() - 4), 4);
    for (int s : kCodeLengthOrder)
        bits.Bits(static_cast<std::uint32_t>(kCodeLengthLengths[static_cast<std::size_t>(s)]), 3);
    WriteLengths(bits, lengths);
    for (std::size_t row = 0; row < rows; ++row) {
        put(kUpFilter);
        put(0);
        for (std::size_t i = 0; i < longMatches; ++i) {
            put(kLongestMatchCode);
            bits.Bits(kDistanceOne, 1);
        }
        if (remainder >= kShortestMatch) {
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
    // The empty stored block: its header, then its length 0 and the length's complement.
    bits.Bits(0, 3);
    bits.ToByte();
    out.append("\x00\x00\xff\xff", 4);
}
