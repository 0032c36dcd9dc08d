// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/export/HuffmanCode.h"

namespace {

std::vector<int> Lengths(const std::vector<std::uint32_t>& frequencies, int maxBits)
{
    HuffmanCode code;
    code.Build(frequencies.data(), static_cast<int>(frequencies.size()), maxBits);
    std::vector<int> lengths;
    for (int s = 0; s < code.Symbols(); ++s)
        lengths.push_back(code.Length(s));
    return lengths;
}

}

TEST(HuffmanCode, LengthsAreHuffmansWithinTheLimit)
{
    const struct {
        std::vector<std::uint32_t> frequencies;
        int maxBits;
        std::vector<int> lengths;
    } cases[] = {
        // Codes of frequency 0 complete a code of fewer than two symbols, the first ones first.
        {{0, 0, 0}, 15, {1, 1, 0}},
        {{0, 0, 9}, 15, {1, 0, 1}},
        {{5, 5, 5, 5}, 15, {2, 2, 2, 2}},
        {{1, 1, 2, 4}, 15, {3, 3, 2, 1}},
        {{1, 0, 1, 2, 4, 8}, 15, {4, 0, 4, 3, 2, 1}},
        // Huffman's lengths 5, 5, 4, 3, 2, 1: cut to 4, the code of 3 bits makes room for the two
        // cut; cut to 3, the codes of 2 and 1 bits make room for the three cut.
        {{1, 1, 2, 4, 8, 16}, 4, {4, 4, 4, 4, 2, 1}},
        {{1, 1, 2, 4, 8, 16}, 3, {3, 3, 3, 3, 2, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lengths(c.frequencies, c.maxBits), c.lengths) << c.frequencies.size() << " symbols, " << c.maxBits;
}

// Frequencies of the Fibonacci numbers make Huffman's code as deep as it can be: 29 bits for 30
// symbols. Cut to 15 bits, the code is still complete, and no symbol has a longer code than a
// rarer one.
TEST(HuffmanCode, DeepCodesAreCutToCompleteCodes)
{
    std::vector<std::uint32_t> frequencies = {1, 1};
    while (frequencies.size() < 30)
        frequencies.push_back(frequencies[frequencies.size() - 1] + frequencies[frequencies.size() - 2]);
    for (int maxBits : {7, 15}) {
        const std::vector<int> lengths = Lengths(frequencies, maxBits);
        double kraft = 0;
        for (std::size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_GE(lengths[s], 1);
            EXPECT_LE(lengths[s], maxBits);
            kraft += 1.0 / static_cast<double>(1 << lengths[s]);
            if (s > 0) {
                EXPECT_LE(lengths[s], lengths[s - 1]);
            }
        }
        EXPECT_EQ(kraft, 1.0) << maxBits;
    }
}
