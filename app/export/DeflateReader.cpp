// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/DeflateReader.h"

#include <QtEndian>

#include <array>
#include <cstdint>

namespace {

// Parses raw deflate data into tokens, decoding the Huffman codes but making no output bytes.
// DeflateReader::Next opens a BitReader at the saved bit, reads the block's type and passes on to
// the function for it; fixed and dynamic blocks each build two codes and share ReadCodes. The
// count of bytes produced runs on across blocks, because a match may reach into earlier ones.
// Running out of input raises a lasting flag in BitReader and gives zeros, so the callers have to
// test Failed.
constexpr int kMaxBits = 15;
constexpr int kLiteralLengthCodes = 288;
constexpr int kDistanceCodes = 30;
constexpr int kEndOfBlock = 256;
// The first length of the length codes 257 to 285 and of the distances of the distance codes,
// and their extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513,   769,
                                               1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the code lengths of its code length code.
constexpr std::array<int, 19> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Bits read from the lowest bit of each byte up, as deflate packs them.
class BitReader {
public:
    BitReader(const unsigned char* bytes, std::size_t size, std::size_t bit) : m_bytes(bytes), m_size(size), m_bit(bit) {}

    bool Failed() const { return m_failed; }
    std::size_t Position() const { return m_bit; }

    // The next bits without taking them, zeros past the end: at least 57.
    std::uint64_t Peek() const
    {
        // Eight bytes are loaded at once where that many remain; dropping up to 7 bits already
        // taken leaves at least 57. Nearer the end the word is put together byte by byte, so
        // nothing beyond the data is read and the missing bits stay zero.
        const std::size_t first = m_bit / 8;
        if (first + 8 <= m_size)
            return qFromLittleEndian<quint64>(m_bytes + first) >> (m_bit % 8);
        std::uint64_t word = 0;
        for (std::size_t i = first; i < m_size; ++i)
            word |= static_cast<std::uint64_t>(m_bytes[i]) << (8 * (i - first));
        return word >> (m_bit % 8);
    }

    // Takes bits that Peek showed, at most 57.
    void Skip(int count)
    {
        m_bit += static_cast<std::size_t>(count);
        // The position stops at the end, which keeps later Peeks in range, and the flag is not
        // cleared again.
        if (m_bit > 8 * m_size) {
            m_bit = 8 * m_size;
            m_failed = true;
        }
    }

    unsigned Bits(int count)
    {
        // A count of 0 takes nothing and gives 0, as codes without extra bits need. A value cut
        // off by the end is given as 0, not in part.
        const auto value = static_cast<unsigned>(Peek() & ((std::uint64_t{1} << count) - 1));
        Skip(count);
        return m_failed ? 0 : value;
    }

    // Bit 17 moves to 24, while 16 stays where it is.
    void SkipToByte() { m_bit = (m_bit + 7) / 8 * 8; }

private:
    const unsigned char* m_bytes;
    std::size_t m_size;
    std::size_t m_bit;
    bool m_failed = false;
};

// A canonical Huffman code as deflate builds it from code lengths: how many codes each length has
// and the symbols in code order, and a table that decodes the short codes, most of a block's, in
// one look.
class Huffman {
public:
    // False for lengths that over-subscribe the code.
    bool Build(const int* lengths, int symbols)
    {
        // Lengths serve as indexes here, so they must be from 0 to 15. Length 0 marks a symbol
        // without a code and is taken out of the count again.
        m_count.fill(0);
        for (int s = 0; s < symbols; ++s)
            ++m_count[static_cast<std::size_t>(lengths[s])];
        m_count[0] = 0;
        // The codes still free at each length, doubling with each further bit. Three codes of
        // length 1 give 2 - 3 = -1 and are refused. A code that leaves some free is accepted;
        // Decode returns -1 for its unused bit patterns.
        int left = 1;
        for (int length = 1; length <= kMaxBits; ++length) {
            left = 2 * left - m_count[static_cast<std::size_t>(length)];
            if (left < 0)
                return false;
        }
        // Where the symbols of each length start in m_symbol. Filling them in symbol order keeps
        // those of equal length ascending, which is the order deflate assigns codes in.
        std::array<int, kMaxBits + 2> offset{};
        for (int length = 1; length <= kMaxBits; ++length)
            offset[static_cast<std::size_t>(length + 1)] =
                offset[static_cast<std::size_t>(length)] + m_count[static_cast<std::size_t>(length)];
        for (int s = 0; s < symbols; ++s)
            if (lengths[s] != 0)
                m_symbol[static_cast<std::size_t>(offset[static_cast<std::size_t>(lengths[s])]++)] = s;
        // Each short code fills the entries of the table whose low bits are its bits, reversed
        // (codes are read most significant bit first).
        m_table.fill(Entry{});
        // The code and its place in m_symbol advance together. Code 110 of length 3 is reversed to
        // 011, so entries 3, 11, 19 and so on up to 507 get its symbol, whatever bits follow the
        // code.
        unsigned code = 0;
        int index = 0;
        for (int length = 1; length <= kTableBits; ++length) {
            for (int i = 0; i < m_count[static_cast<std::size_t>(length)]; ++i, ++code, ++index) {
                unsigned reversed = 0;
                for (int bit = 0; bit < length; ++bit)
                    reversed |= ((code >> bit) & 1u) << (length - 1 - bit);
                for (unsigned fill = reversed; fill < m_table.size(); fill += 1u << length)
                    m_table[fill] = Entry{static_cast<std::int16_t>(m_symbol[static_cast<std::size_t>(index)]),
                                          static_cast<std::int16_t>(length)};
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol, or -1 when the bits are no code.
    int Decode(BitReader& in) const
    {
        // Near the end, the zeros that Peek fills in can look like a code; Skip then raises the
        // failure flag, so a symbol counts only if the reader has not failed.
        const Entry entry = m_table[static_cast<std::size_t>(in.Peek() & (m_table.size() - 1))];
        if (entry.length != 0) {
            in.Skip(entry.length);
            return entry.symbol;
        }
        // The table look took no bits, so this starts again at length 1. The variable first is the
        // lowest code of the current length and index the place of its symbol; a code less than
        // count above first is found, otherwise both move on to the next length.
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= kMaxBits; ++length) {
            code |= static_cast<int>(in.Bits(1));
            const int count = m_count[static_cast<std::size_t>(length)];
            if (code - first < count)
                return m_symbol[static_cast<std::size_t>(index + code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    // Nine bits cover every literal and length code of a fixed block, whose longest codes have 9.
    static constexpr int kTableBits = 9;
    struct Entry {
        std::int16_t symbol = 0;
        std::int16_t length = 0;  // 0: the code is longer than the table's bits, or no code
    };

    std::array<int, kMaxBits + 1> m_count{};
    std::array<int, kLiteralLengthCodes> m_symbol{};
    std::array<Entry, std::size_t{1} << kTableBits> m_table{};
};

// Reads the symbols of a Huffman block up to its end as tokens; false when the data is no valid
// block, or a match reaches back before the stream's start.
bool ReadCodes(BitReader& in, const Huffman& literals, const Huffman& distances, std::vector<DeflateToken>& tokens,
               std::size_t& produced)
{
    for (;;) {
        const int symbol = literals.Decode(in);
        if (symbol < 0 || in.Failed())
            return false;
        if (symbol == kEndOfBlock)
            return true;
        if (symbol < kEndOfBlock) {
            tokens.push_back({0, static_cast<std::uint16_t>(symbol)});
            ++produced;
            continue;
        }
        const auto code = static_cast<std::size_t>(symbol - kEndOfBlock - 1);
        // The fixed code also has patterns for symbols 286 and 287, which stand for no length;
        // they give 29 and 30 here and are refused.
        if (code >= kLengthExtra.size())
            return false;
        // Symbol 269 gives code 12: base 19 and two extra bits, so extra bits of 1 make length 20.
        const int length = kLengthBase[code] + static_cast<int>(in.Bits(kLengthExtra[code]));
        const int distanceCode = distances.Decode(in);
        if (distanceCode < 0 || distanceCode >= kDistanceCodes)
            return false;
        const auto index = static_cast<std::size_t>(distanceCode);
        const int distance = kDistanceBase[index] + static_cast<int>(in.Bits(kDistanceExtra[index]));
        // A distance shorter than the length is allowed, since a match may repeat its own output.
        // The Failed test also covers the extra bits and the distance code read just above.
        if (static_cast<std::size_t>(distance) > produced || in.Failed())
            return false;
        tokens.push_back({static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)});
        produced += static_cast<std::size_t>(length);
    }
}

bool ReadFixedBlock(BitReader& in, std::vector<DeflateToken>& tokens, std::size_t& produced)
{
    std::array<int, kLiteralLengthCodes> lengths{};
    // These lengths are set by the format: 24 codes of 7 bits, 152 of 8 and 112 of 9 fill the code
    // exactly, so Build cannot fail and its result is not looked at.
    for (int s = 0; s < kLiteralLengthCodes; ++s)
        lengths[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    std::array<int, kDistanceCodes> distanceLengths{};
    // Thirty of the 32 patterns of 5 bits; the other two decode to -1.
    distanceLengths.fill(5);
    Huffman literals;
    Huffman distances;
    literals.Build(lengths.data(), kLiteralLengthCodes);
    distances.Build(distanceLengths.data(), kDistanceCodes);
    return ReadCodes(in, literals, distances, tokens, produced);
}

bool ReadDynamicBlock(BitReader& in, std::vector<DeflateToken>& tokens, std::size_t& produced)
{
    const int literalCount = static_cast<int>(in.Bits(5)) + 257;
    const int distanceCount = static_cast<int>(in.Bits(5)) + 1;
    const int codeLengthCount = static_cast<int>(in.Bits(4)) + 4;
    std::array<int, 19> codeLengthLengths{};
    for (int i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[static_cast<std::size_t>(kCodeLengthOrder[static_cast<std::size_t>(i)])] =
            static_cast<int>(in.Bits(3));
    Huffman codeLengths;
    if (!codeLengths.Build(codeLengthLengths.data(), 19))
        return false;
    // The counts can reach 288 and 32, which is just what these 320 entries hold. Distance codes
    // 30 and 31 may be given lengths here, but ReadCodes refuses them when used.
    std::array<int, kLiteralLengthCodes + kDistanceCodes + 2> lengths{};
    // Both sets of lengths are read as one sequence, so a repeat may start among the literals and
    // end among the distances.
    for (int i = 0; i < literalCount + distanceCount;) {
        const int symbol = codeLengths.Decode(in);
        if (symbol < 0 || in.Failed())
            return false;
        if (symbol < 16) {
            lengths[static_cast<std::size_t>(i++)] = symbol;
            continue;
        }
        int repeat = 0;
        int value = 0;
        if (symbol == 16) {
            // There is no earlier length to repeat yet.
            if (i == 0)
                return false;
            value = lengths[static_cast<std::size_t>(i - 1)];
            repeat = 3 + static_cast<int>(in.Bits(2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(in.Bits(3));
        } else {
            repeat = 11 + static_cast<int>(in.Bits(7));
        }
        // A repeat that goes past the announced lengths makes the block invalid; it is not cut
        // short.
        if (i + repeat > literalCount + distanceCount)
            return false;
        for (; repeat > 0; --repeat)
            lengths[static_cast<std::size_t>(i++)] = value;
    }
    Huffman literals;
    Huffman distances;
    if (!literals.Build(lengths.data(), literalCount) ||
        !distances.Build(lengths.data() + literalCount, distanceCount))
        return false;
    return ReadCodes(in, literals, distances, tokens, produced);
}

// A stored block's bytes are literals.
bool ReadStoredBlock(BitReader& in, std::vector<DeflateToken>& tokens, std::size_t& produced)
{
    in.SkipToByte();
    const unsigned length = in.Bits(16);
    const unsigned complement = in.Bits(16);
    // The second field must be the first with all its bits turned over. If the data ends before
    // both, they read as 0 and 0 and fail this test.
    if ((length ^ 0xffffu) != complement)
        return false;
    // Stops at the end of the data instead of adding up to 65,535 zero literals for a length that
    // is not there.
    for (unsigned i = 0; i < length && !in.Failed(); ++i)
        tokens.push_back({0, static_cast<std::uint16_t>(in.Bits(8))});
    produced += length;
    return !in.Failed();
}

}

// Keeps the pointer and copies nothing, so the bytes must outlive the reader.
DeflateReader::DeflateReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

bool DeflateReader::Next(std::vector<DeflateToken>& tokens)
{
    tokens.clear();
    if (m_final || m_failed)
        return false;
    // Blocks need not start at a byte, so the position is carried from call to call in bits.
    BitReader in(m_data, m_size, m_bit);
    m_final = in.Bits(1) != 0;
    const unsigned type = in.Bits(2);
    // Type 3 is no deflate block. After a failure tokens may hold what was read before it, so the
    // contents count only when this returns true.
    const bool ok = type == 0   ? ReadStoredBlock(in, tokens, m_produced)
                    : type == 1 ? ReadFixedBlock(in, tokens, m_produced)
                    : type == 2 ? ReadDynamicBlock(in, tokens, m_produced)
                                : false;
    m_bit = in.Position();
    m_failed = !ok || in.Failed();
    return !m_failed;
}
