// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs that once broke a reader, and the fuzz harnesses' seed corpus (findings fixed since
// included) run through the same properties the fuzzer checks (tests/fuzz/ReaderProperties.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/ReaderProperties.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
    const char* name;
    reader_properties::Failure (*property)(std::string_view);
};

const Harness kHarnesses[] = {
    {"FieldSplitter", reader_properties::FieldSplitter}, {"RecordText", reader_properties::RecordText},
    {"ObjectRecord", reader_properties::ObjectRecord},   {"SymbolRecord", reader_properties::SymbolRecord},
    {"LinkRecord", reader_properties::LinkRecord},       {"PaperRecord", reader_properties::PaperRecord},
    {"MapFile", reader_properties::MapFile},           {"MapDrawing", reader_properties::MapDrawing},
    {"LinkLabelRecord", reader_properties::LinkLabelRecord},
};

fs::path SourceDir() { return TARNWICK_SOURCE_DIR; }

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST(ReaderRegression, LinkPointOfASymbolSpanningTheWholeIntRange)
{
    // Edges beyond the int range on both sides once overflowed the centre's arithmetic.
    std::unique_ptr<CNetworkSymbol> symbol =
        CNetworkSymbol::CreateFromString("network_symbol:-3000000000,0,3000000000,44,t,n,0,143;");
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->GetLinkPoint(), CPoint(-1, 22));
    symbol->SetBounds(10, 10, 43, 57);
    EXPECT_EQ(symbol->GetLinkPoint(), CPoint(26, 33));
}

TEST(ReaderRegression, EdgesWithMoreDecimalsThanTheFileHoldsReadAsTheyWillBeSaved)
{
    // 972.9999999 was kept as read, then saved as 973.000000: read again, the symbol was one
    // unit short of its minimum width and grew, so the second save differed from the first.
    const CString record = "network_symbol:972.9999999,0,1004.75,44,t,n,0,143;";
    std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromString(record);
    ASSERT_TRUE(symbol);
    const CString saved = symbol->SaveToRecord();
    EXPECT_EQ(saved, "network_symbol:973.000000,0.000000,1005.000000,44.000000,t,n,0,143;");
    EXPECT_EQ(CNetworkSymbol::CreateFromString(saved)->SaveToRecord(), saved);
}

TEST(ReaderRegression, APaperAsLargeAsAnIntIsDrawn)
{
    // The paper's outline reached one pixel past the largest int.
    EXPECT_FALSE(reader_properties::MapDrawing("0paper:2147483647,99999999999;\r\n"));
    EXPECT_FALSE(reader_properties::MapDrawing("4paper:2147483647,2147483647;\r\n"));
    // The handles at its right edge and the pointer's test against them did too.
    EXPECT_FALSE(reader_properties::MapDrawing("0paper:2147483647800,600;\nnetwork_symbol:40.000000,40.000000,72.1;\n"));
}

TEST(ReaderRegression, ASymbolReachingFarOutsideTheWindowIsDragged)
{
    // The pointer's distance from the symbol's left edge, an int's range away, overflowed.
    EXPECT_FALSE(reader_properties::MapDrawing("2network_symbol:-3000000000,0,1000,200,t,n,0,143;\n"));
    EXPECT_FALSE(reader_properties::MapDrawing("2network_symbol:-1000,-1000,3000000000,3000000000,t,n,0,143;\n"));
}

TEST(ReaderRegression, EverySeedOfTheFuzzCorpusKeepsTheReadersProperties)
{
    for (const Harness& harness : kHarnesses) {
        const fs::path corpus = SourceDir() / "tests/fuzz/corpus" / harness.name;
        ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
        int inputs = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
            reader_properties::Failure failure = harness.property(ReadFile(entry.path()));
            EXPECT_FALSE(failure) << entry.path() << ": " << *failure;
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << corpus;
    }
}
