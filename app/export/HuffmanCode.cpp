// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/HuffmanCode.h"

#include <algorithm>
#include <utility>

namespace {

// Builds length-limited canonical Huffman codes for deflate. Build turns frequencies into code
// lengths: it makes the tree, cuts depths to the limit, repairs the counts per length and deals
// the lengths out to the symbols. It then hands them to Assign, which derives the codes from the
// lengths alone and can also be called directly with known lengths, none above this constant,
// since they index its tables.
constexpr int kLongest = 15;

}

void HuffmanCode::Build(const std::uint32_t* frequencies, int symbols, int maxBits)
{
    // The leaves in order of frequency; a symbol of frequency 0 counts as 1 where it is needed.
    std::array<std::pair<std::uint32_t, std::uint16_t>, kMostSymbols> leaves;
    int count = 0;
    for (int s = 0; s < symbols; ++s)
        if (frequencies[s] != 0)
            leaves[static_cast<std::size_t>(count++)] = {frequencies[s], static_cast<std::uint16_t>(s)};
    // With all frequencies 0, symbols 0 and 1 each enter with weight 1, and both get a code of one
    // bit.
    for (int s = 0; count < 2 && s < symbols; ++s)
        if (frequencies[s] == 0)
            leaves[static_cast<std::size_t>(count++)] = {1, static_cast<std::uint16_t>(s)};
    // Pairs compare by frequency and then by symbol, so equal frequencies still give the same code
    // on each run.
    std::sort(leaves.begin(), leaves.begin() + count);

    // Huffman's tree with two queues, leaves and inner nodes both in order of weight: each inner
    // node knows its parent, and the depths follow from the root down.
    std::array<std::uint64_t, 2 * kMostSymbols> weight{};
    std::array<int, 2 * kMostSymbols> parent{};
    for (int i = 0; i < count; ++i)
        weight[static_cast<std::size_t>(i)] = leaves[static_cast<std::size_t>(i)].first;
    int leaf = 0;
    int inner = count;
    int made = count;
    const auto lightest = [&] {
        // On equal weights the leaf goes first, which keeps the tree as shallow as an optimal one
        // can be.
        const bool takeLeaf = leaf < count && (inner == made || weight[static_cast<std::size_t>(leaf)] <=
                                                                    weight[static_cast<std::size_t>(inner)]);
        return takeLeaf ? leaf++ : inner++;
    };
    // Leaves take the indexes below count and inner nodes those from count up, so n leaves make 2n
    // - 1 nodes, the last being the root.
    for (; made < 2 * count - 1; ++made) {
        const int a = lightest();
        const int b = lightest();
        weight[static_cast<std::size_t>(made)] = weight[static_cast<std::size_t>(a)] + weight[static_cast<std::size_t>(b)];
        parent[static_cast<std::size_t>(a)] = made;
        parent[static_cast<std::size_t>(b)] = made;
    }
    std::array<int, 2 * kMostSymbols> depth{};
    std::array<int, 2 * kMostSymbols> lengthCount{};
    // A parent's index is higher than its children's, so going down from just below the root finds
    // each parent's depth already set.
    for (int node = 2 * count - 3; node >= 0; --node)
        depth[static_cast<std::size_t>(node)] = depth[static_cast<std::size_t>(parent[static_cast<std::size_t>(node)])] + 1;
    for (int i = 0; i < count; ++i)
        ++lengthCount[static_cast<std::size_t>(std::min(depth[static_cast<std::size_t>(i)], maxBits))];

    // Codes cut to maxBits over-subscribe the code: each step takes one code of maxBits away and
    // splits a shorter one into two a bit longer, until the code is complete again.
    std::uint64_t total = 0;
    // A code of a given length takes 2^(maxBits - length) of the 2^maxBits places. With maxBits 3,
    // depths 1, 2, 3, 4, 4 are cut to 1, 2, 3, 3, 3 and take 4 + 2 + 3 = 9 of 8 places.
    for (int length = 1; length <= maxBits; ++length)
        total += static_cast<std::uint64_t>(lengthCount[static_cast<std::size_t>(length)]) << (maxBits - length);
    // Splitting a code leaves the total unchanged, so each step lowers it by exactly the one code
    // removed, and the number of symbols stays the same. In the example one step gives lengths 1,
    // 3, 3, 3, 3, which fill 8 places.
    for (; total > (std::uint64_t{1} << maxBits); --total) {
        --lengthCount[static_cast<std::size_t>(maxBits)];
        for (int length = maxBits - 1; length > 0; --length) {
            if (lengthCount[static_cast<std::size_t>(length)] != 0) {
                --lengthCount[static_cast<std::size_t>(length)];
                lengthCount[static_cast<std::size_t>(length + 1)] += 2;
                break;
            }
        }
    }

    // The longest codes to the rarest symbols.
    std::array<std::uint8_t, kMostSymbols> lengths{};
    int next = 0;
    for (int length = maxBits; length > 0; --length)
        for (int i = 0; i < lengthCount[static_cast<std::size_t>(length)]; ++i)
            lengths[leaves[static_cast<std::size_t>(next++)].second] = static_cast<std::uint8_t>(length);
    Assign(lengths.data(), symbols);
}

void HuffmanCode::Assign(const std::uint8_t* lengths, int symbols)
{
    m_symbols = symbols;
    std::array<int, kLongest + 1> count{};
    for (int s = 0; s < symbols; ++s)
        ++count[lengths[s]];
    // Symbols without a code must not move the first code of length 1 away from 0.
    count[0] = 0;
    std::array<std::uint32_t, kLongest + 1> next{};
    std::uint32_t code = 0;
    // Lengths 2, 1, 3, 3 give first codes 0, 2 and 6 for the lengths 1 to 3, so the symbols get
    // 10, 0, 110 and 111 in binary.
    for (int length = 1; length <= kLongest; ++length) {
        code = (code + static_cast<std::uint32_t>(count[static_cast<std::size_t>(length - 1)])) << 1;
        next[static_cast<std::size_t>(length)] = code;
    }
    m_lengths.fill(0);
    m_codes.fill(0);
    for (int s = 0; s < symbols; ++s) {
        const int length = lengths[s];
        m_lengths[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(length);
        if (length == 0)
            continue;
        const std::uint32_t value = next[static_cast<std::size_t>(length)]++;
        // Deflate sends a Huffman code from its highest bit on, so 110 is stored as 011.
        std::uint32_t reversed = 0;
        for (int bit = 0; bit < length; ++bit)
            reversed |= ((value >> bit) & 1u) << (length - 1 - bit);
        m_codes[static_cast<std::size_t>(s)] = static_cast<std::uint16_t>(reversed);
    }
}

// Trailing symbols of length 0 are dropped, but those between used symbols still count; it is 0
// when no symbol has a code.
int HuffmanCode::UsedSymbols() const
{
    int used = m_symbols;
    while (used > 0 && m_lengths[static_cast<std::size_t>(used - 1)] == 0)
        --used;
    return used;
}
