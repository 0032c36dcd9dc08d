// SPDX-License-Identifier: GPL-3.0-or-later
// The reader that cuts a file into chunks read on several threads against the one-thread reader:
// on every file of the fuzz corpus and on generated maps, with chunk edges at every kind of place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "network/MapFile.h"
#include "network/MapFileChunks.h"
#include "network/UniqueName.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

namespace fs = std::filesystem;

long long NextName() { return std::stoll(NewUniqueName()); }

// What a reading left: the map as the file writer sees it, its counts and flag, the lines taken
// and how far the name counter moved.
struct Reading {
    CString written;
    int symbols = 0;
    int links = 0;
    bool modified = true;
    std::size_t taken = 0;
    long long namesUsed = 0;

    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* out)
{
    *out << r.symbols << " symbols, " << r.links << " links, " << r.taken << " taken, " << r.namesUsed
         << " names used, modified " << r.modified << ", file " << testing::PrintToString(r.written.substr(0, 400));
}

template <typename Read>
Reading Take(std::string_view bytes, Read read)
{
    CNetworkEntityContainer map;
    // The map of an earlier reading stands in the way, as it does in a window.
    AddSymbol(map, 0, 0);
    map.SetPaperSize(CSize(5, 5));
    Reading reading;
    const long long before = NextName();
    reading.taken = read(map, bytes);
    reading.namesUsed = NextName() - before;
    reading.written = FormatMapFile(map);
    reading.symbols = map.GetSize();
    reading.links = map.GetLinkCount();
    reading.modified = map.IsModified();
    return reading;
}

// Both readers on the file; the counter is first moved past every name in it, so that each
// reading shows how many names it used up.
void ExpectSameReading(std::string_view bytes, std::size_t chunkBytes, const std::string& what)
{
    Take(bytes, ReadMapFileOnOneThread);
    const Reading oneThread = Take(bytes, ReadMapFileOnOneThread);
    const Reading chunks = Take(bytes, [&](CNetworkEntityContainer& map, std::string_view file) {
        return ReadMapFileInChunks(map, file, chunkBytes, 4);
    });
    EXPECT_EQ(chunks, oneThread) << what << ", chunks of " << chunkBytes << " bytes";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A map of that many symbols and links, with labels, properties, end labels, unknown, damaged
// and repeated paper lines among them, each line ended as the ends say: chosen at random from
// them. Properties and end labels come after the links as the writer puts them, with repeated keys,
// swapped and repeated ends, lines of no symbol or link and damaged ones; with early set, some
// stand before their symbols and links too and a few names are given to a second symbol, so that
// the properties cannot be attached by walking the names in order.
std::string GeneratedMap(int symbols, const std::vector<std::string>& ends, std::mt19937& random, bool early = false)
{
    std::vector<std::string> lines = {"paper:800,600;"};
    std::vector<std::string> after;
    const auto name = [](int i) { return std::to_string(i); };
    for (int i = 0; i < symbols; ++i) {
        const std::string next = name((i + 1) % symbols);
        if (early && i % 17 == 0) {
            lines.push_back("network_symbol_property:" + name(i) + ",early,e" + name(i) + ";");
            lines.push_back("network_link_ends:" + name(i) + "," + next + ",early0,early1;");
        }
        lines.push_back("network_symbol:" + std::to_string(i * 40) + ".5,40,72,84,host\\comma" + std::to_string(i) + "," +
                        std::to_string(i) + "," + std::to_string(i % 3) + "," + std::to_string(139 + i % 6) + ";");
        lines.push_back("network_link:" + std::to_string(i) + "," + std::to_string((i + 1) % symbols) + ";");
        if (i % 7 == 0)
            lines.push_back("network_link_label:" + std::to_string((i + 1) % symbols) + "," + std::to_string(i) + ",l" +
                            std::to_string(i) + ";");
        if (i % 11 == 0)
            lines.push_back(i % 2 ? "paper:1,2,3;" : "paper:" + std::to_string(i) + ",9;");
        if (i % 13 == 0)
            lines.push_back(i % 2 ? "unknown_kind:1,2;" : " network_symbol : nan,0,32,44,t,n,0,1;");
        if (early && i % 19 == 0)
            lines.push_back("network_symbol:0,0,32,44,twin," + name(i) + ",0,1;");
        if (i % 3 == 0) {
            after.push_back("network_symbol_property:" + name(i) + ",ip,10.0.0." + name(i) + ";");
            after.push_back("network_symbol_property:" + name(i) + ",os,linux\\comma 6;");
        }
        if (i % 9 == 0)
            after.push_back("network_symbol_property:" + name(i) + ",ip,10.1.1." + name(i) + ";");
        if (i % 14 == 0)
            after.push_back(i % 4 ? "network_symbol_property:" + name(i) + ",k;" : "network_link_ends:" + name(i) + ";");
        if (i % 4 == 0)
            after.push_back("network_link_ends:" + name(i) + "," + next + ",eth0,eth1;");
        if (i % 8 == 0)
            after.push_back("network_link_ends:" + next + "," + name(i) + ",ge0,ge1;");
        if (i % 5 == 0)
            after.push_back("network_link_ends:" + name(i) + "," + name(symbols + i + 2) + ",a,b;");
    }
    // Names past every symbol's, still rising.
    for (int i = 0; i < symbols; i += 10)
        after.push_back("network_symbol_property:" + name(symbols + i) + ",k,v;");
    lines.insert(lines.end(), after.begin(), after.end());
    std::string file;
    std::uniform_int_distribution<std::size_t> pick(0, ends.size() - 1);
    for (const std::string& line : lines)
        file += line + ends[pick(random)];
    return file;
}

}

TEST(MapFileChunks, EveryCorpusFileReadsAsOnOneThread)
{
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TARNWICK_SOURCE_DIR) / "tests/fuzz/corpus")) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = ReadFile(entry.path());
        for (std::size_t chunkBytes : {1, 7, 64, 4096})
            ExpectSameReading(bytes, chunkBytes, entry.path().string());
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(MapFileChunks, GeneratedMapsOfEverySizeReadAsOnOneThread)
{
    const struct {
        const char* name;
        std::vector<std::string> ends;
    } endings[] = {
        {"CR LF", {"\r\n"}},
        {"LF", {"\n"}},
        {"CR", {"\r"}},
        {"mixed, a lone CR after some records", {"\r\n", "\n", "\r"}},
    };
    std::mt19937 random(27);
    for (const auto& ending : endings)
        for (bool early : {false, true})
            for (int symbols : {0, 1, 2, 3, 10, 100, 1000})
                for (std::size_t chunkBytes : {1, 13, 100, 1000, 1 << 20})
                    ExpectSameReading(GeneratedMap(symbols, ending.ends, random, early), chunkBytes,
                                      std::to_string(symbols) + " symbols, " + ending.name +
                                          (early ? ", lines before their symbols" : ""));
}

TEST(MapFileChunks, ALargeFileIsReadInChunksWithTheSameResult)
{
    std::mt19937 random(5);
    const std::string file = GeneratedMap(20000, {"\r\n"}, random, true);
    ASSERT_GT(file.size(), kMapFileChunkBytes);
    Take(file, ReadMapFileOnOneThread);
    const Reading chunks = Take(file, ReadMapFile);
    EXPECT_EQ(chunks, Take(file, ReadMapFileOnOneThread));
    // The readers could agree on dropping them: a repeated key in its first place, swapped ends
    // that replaced the earlier pair, and lines that stood before their symbol and link.
    for (const char* record : {"network_symbol_property:9,ip,10.1.1.9;\r\nnetwork_symbol_property:9,os,linux\\comma 6;\r\n",
                               "network_link_ends:8,9,ge1,ge0;", "network_symbol_property:17,early,e17;",
                               "network_link_ends:17,18,early0,early1;"})
        EXPECT_NE(chunks.written.find(record), CString::npos) << record;
}
