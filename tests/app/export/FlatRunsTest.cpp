// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "app/export/DeflateBitWriter.h"
#include "app/export/DeflateBlock.h"
#include "app/export/DeflateReader.h"
#include "app/export/FlatRuns.h"
#include "tests/app/export/ZlibStreams.h"

namespace {

constexpr QRgb kPaper = 0xffffffff;
constexpr QRgb kInk = 0xff102030;
constexpr QRgb kFill = 0xff4080c0;
constexpr QRgb kOtherRed = 0xff5080c0;

// A row of runs: each a colour and how many pixels.
using Row = std::vector<std::pair<QRgb, int>>;

std::vector<QRgb> Pixels(const Row& row)
{
    std::vector<QRgb> pixels;
    for (const auto& [colour, count] : row)
        pixels.insert(pixels.end(), static_cast<std::size_t>(count), colour);
    return pixels;
}

// The unfiltered row as PNG has it: the filter type 0, then red, green and blue of every pixel.
std::string Unfiltered(const std::vector<QRgb>& pixels)
{
    std::string bytes(1, '\0');
    for (QRgb pixel : pixels) {
        bytes.push_back(static_cast<char>(qRed(pixel)));
        bytes.push_back(static_cast<char>(qGreen(pixel)));
        bytes.push_back(static_cast<char>(qBlue(pixel)));
    }
    return bytes;
}

// Rows whose runs are cut or not (one pixel short of a cut, just long enough, long), at a row's
// start and end, and pictures repeated along a row and down the rows with runs of the same and of
// other lengths, so that matches come from cuts at the same place and at other places, and with
// a run of as many pixels of another red, which a match from its green on meets. The wide
// rows put the rows above beyond deflate's window once the cuts are back.
std::vector<Row> Rows()
{
    const int cut = FlatRuns::kShortestCut;
    const Row picture = {{kInk, 3}, {kFill, cut + 4}, {kInk, 1}, {kPaper, 2}, {kInk, 2}};
    const Row otherPicture = {{kInk, 3}, {kFill, cut + 9}, {kInk, 1}, {kPaper, 2}, {kInk, 2}};
    const Row otherRed = {{kInk, 3}, {kOtherRed, cut + 4}, {kInk, 1}, {kPaper, 2}, {kInk, 2}};
    std::vector<Row> rows;
    rows.push_back({{kPaper, cut - 1}, {kInk, 1}, {kPaper, cut}, {kInk, 2}, {kPaper, 300}});
    rows.push_back({{kPaper, 1}});
    rows.push_back({{kInk, cut}});
    for (int i = 0; i < 3; ++i) {
        Row row = {{kPaper, 20 + i}};
        for (int repeat = 0; repeat < 6; ++repeat) {
            row.insert(row.end(), picture.begin(), picture.end());
            row.push_back({kPaper, 40 + 3 * repeat});
            const Row& next = repeat % 3 == 0 ? picture : repeat % 3 == 1 ? otherPicture : otherRed;
            row.insert(row.end(), next.begin(), next.end());
        }
        row.push_back({kPaper, 2});
        rows.push_back(row);
    }
    for (int i = 0; i < 4; ++i) {
        Row wide;
        for (int repeat = 0; repeat < 400; ++repeat) {
            wide.insert(wide.end(), picture.begin(), picture.end());
            wide.push_back({kPaper, 5 + (repeat * 7 + i) % 30});
        }
        rows.push_back(wide);
    }
    return rows;
}

}

// Whatever deflater makes the tokens of the cut rows, the expanded tokens are the whole rows, and
// the checksum is theirs.
TEST(FlatRuns, TokensOfTheCutRowsExpandToTheWholeRows)
{
    const std::vector<Row> rows = Rows();
    FlatRuns runs;
    for (const ZlibDeflater& deflater : kZlibDeflaters) {
        for (std::size_t count = 1; count <= rows.size(); count += 3) {
            runs.Clear();
            std::string expected;
            std::uint32_t adler = 1;
            for (std::size_t i = 0; i < count; ++i) {
                const std::vector<QRgb> pixels = Pixels(rows[i]);
                adler = runs.Add(pixels.data(), static_cast<int>(pixels.size()), adler);
                expected += Unfiltered(pixels);
            }
            EXPECT_LT(runs.Size(), expected.size());
            const std::string cut = Deflate(std::string_view(reinterpret_cast<const char*>(runs.Bytes()), runs.Size()),
                                            deflater.level, deflater.strategy);
            DeflateReader reader(reinterpret_cast<const unsigned char*>(cut.data()), cut.size());
            std::string whole;
            DeflateBitWriter bits(whole);
            std::vector<DeflateToken> tokens;
            std::vector<DeflateToken> expanded;
            while (reader.Next(tokens)) {
                runs.Expand(tokens, reader.Final(), expanded);
                WriteTokenBlock(bits, expanded);
            }
            WriteSyncFlush(bits);
            ASSERT_FALSE(reader.Failed());
            const std::string where = std::to_string(deflater.level) + "/" + std::to_string(deflater.strategy) +
                                      ", " + std::to_string(count) + " rows";
            bool complete = false;
            EXPECT_EQ(Inflate(whole, complete), expected) << where;
            EXPECT_EQ(adler, adler32_z(1, reinterpret_cast<const Bytef*>(expected.data()), expected.size())) << where;
        }
    }
}

// The first rows as cut: runs of kShortestCut pixels and more keep their first pixel.
TEST(FlatRuns, CutsTheLongRunsOnly)
{
    const std::vector<Row> rows = Rows();
    FlatRuns runs;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<QRgb> pixels = Pixels(rows[i]);
        runs.Add(pixels.data(), static_cast<int>(pixels.size()), 1);
    }
    const int cut = FlatRuns::kShortestCut;
    const std::string expected = Unfiltered(Pixels({{kPaper, cut - 1}, {kInk, 1}, {kPaper, 1}, {kInk, 2}, {kPaper, 1}})) +
                                 Unfiltered({kPaper}) + Unfiltered({kInk});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(runs.Bytes()), runs.Size()), expected);
}
