// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "app/export/DeflateBitWriter.h"
#include "app/export/DeflateBlock.h"
#include "app/export/DeflateReader.h"
#include "app/export/ZeroRowsBlock.h"
#include "tests/app/export/ZlibStreams.h"

namespace {

// Texts that make each kind of block: stored, fixed and dynamic codes, long runs, and matches
// reaching far back.
std::vector<std::string> Pieces()
{
    std::mt19937 random(8);
    std::string noise(70000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::string rows;
    for (int i = 0; i < 3000; ++i)
        rows += std::string(40, static_cast<char>(i % 7)) + "host-" + std::to_string(i);
    return {"", "a", std::string(100000, '\0'), noise, rows, "short text that fixed codes carry"};
}

// The tokens of a stream, read block by block and written again as blocks of codes made for them.
bool Rewrite(const std::string& deflated, std::string& out)
{
    DeflateReader reader(reinterpret_cast<const unsigned char*>(deflated.data()), deflated.size());
    DeflateBitWriter bits(out);
    std::vector<DeflateToken> tokens;
    bool final = false;
    while (reader.Next(tokens)) {
        WriteTokenBlock(bits, tokens);
        final = reader.Final();
    }
    WriteSyncFlush(bits);
    return final && !reader.Failed();
}

}

TEST(DeflateReader, TokensWrittenAgainJoinIntoOneStreamOfTheBytes)
{
    const std::vector<std::string> pieces = Pieces();
    std::string joined;
    std::string expected;
    for (const ZlibDeflater& deflater : kZlibDeflaters) {
        for (const std::string& piece : pieces) {
            const std::size_t before = joined.size();
            ASSERT_TRUE(Rewrite(Deflate(piece, deflater.level, deflater.strategy), joined))
                << deflater.level << " " << piece.size();
            // Each ends as zlib's own sync flush does.
            EXPECT_EQ(joined.substr(joined.size() - 4), std::string("\0\0\xff\xff", 4));
            EXPECT_GT(joined.size(), before + 4);
            expected += piece;
        }
    }
    const std::string last = "the end";
    joined += Deflate(last, 6, Z_DEFAULT_STRATEGY);
    expected += last;
    bool complete = false;
    EXPECT_EQ(Inflate(joined, complete), expected);
    EXPECT_TRUE(complete);
}

TEST(DeflateReader, WhatIsNoCompleteStreamFails)
{
    // A block of fixed codes whose first symbol is a match of 3 bytes 1 byte back, before the
    // stream has any byte.
    std::string reachesBack;
    DeflateBitWriter bits(reachesBack);
    bits.Bits(1, 1);     // final
    bits.Bits(1, 2);     // fixed codes
    bits.Bits(0x40, 7);  // length code 257, 0000001
    bits.Bits(0, 5);     // distance code 0
    bits.Bits(0, 7);     // end of block
    bits.ToByte();
    bits.Flush();
    const std::string complete = Deflate(Pieces()[4], 6, Z_DEFAULT_STRATEGY);
    for (const std::string& text : {std::string(), complete.substr(0, complete.size() / 2), std::string("\x07\x00", 2),
                                    std::string("\x01\x05\x00\x00\x00", 5), reachesBack}) {
        std::string out;
        EXPECT_FALSE(Rewrite(text, out)) << text.size();
    }
}

// Row lengths around the longest match (258 zeros after the filter byte and a literal zero): no
// remainder, remainders too short for a match, the shortest and the longest remainders; and the
// rows of pictures 8,032 and 25,392 pixels wide. Joined between other streams, the block gives
// exactly its rows, and zlib's decoder, which refuses an incomplete code, takes it.
TEST(ZeroRowsBlock, HoldsItsRowsOfTheUpFilterAndZerosAndJoinsOtherStreams)
{
    const std::size_t rowLengths[] = {2, 3, 4, 5, 7, 259, 260, 261, 262, 263, 517, 518, 519, 24097, 76177};
    for (std::size_t rowLength : rowLengths) {
        for (std::size_t rows : {1, 2, 7}) {
            std::string joined = Deflate("before the rows", 6, Z_DEFAULT_STRATEGY, Z_SYNC_FLUSH);
            AppendZeroRowsBlock(joined, rowLength, rows);
            joined += Deflate("after", 6, Z_DEFAULT_STRATEGY);
            std::string row(rowLength, '\0');
            row[0] = '\x02';
            std::string expected = "before the rows";
            for (std::size_t i = 0; i < rows; ++i)
                expected += row;
            expected += "after";
            bool complete = false;
            EXPECT_EQ(Inflate(joined, complete), expected) << rowLength << " bytes a row, " << rows << " rows";
            EXPECT_TRUE(complete) << rowLength << " bytes a row, " << rows << " rows";
        }
    }
}
