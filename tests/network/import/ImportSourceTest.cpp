// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestFolder.h"
#include "network/import/ImportError.h"
#include "network/import/ImportSource.h"

namespace {

// An empty chunk marks the end of the file. Each view is copied into the string before the next
// chunk is asked for.
std::string ReadAll(ImportSource& source)
{
    std::string bytes;
    for (std::string_view chunk = source.NextChunk(); !chunk.empty(); chunk = source.NextChunk())
        bytes += chunk;
    return bytes;
}

// Turns an ImportError into its text, so that a test can compare it in one line. If nothing is
// thrown, "no error" makes the comparison fail readably; other exceptions pass through.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ImportError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ImportSource, HandsOutTheFileInChunksWithoutTheByteOrderMark)
{
    TestFolder folder;
    const std::string path = folder.Write("a.csv", "\xEF\xBB\xBFname\nrouter\n");
    ImportSource source(path, 4);
    EXPECT_EQ(source.Head(), "name\nrouter\n");
    EXPECT_EQ(source.NextChunk(), "name");
    EXPECT_EQ(ReadAll(source), "\nrouter\n");
    EXPECT_EQ(source.Line(), 3u);
}

TEST(ImportSource, ReadsPastTheHead)
{
    TestFolder folder;
    std::string bytes;
    // Gives 208,890 bytes in all, which must be more than one chunk for the test to mean anything;
    // the ASSERT below checks that.
    for (int i = 0; i < 20000; ++i)
        bytes += "line " + std::to_string(i) + "\n";
    ASSERT_GT(bytes.size(), ImportSource::kChunkBytes);
    ImportSource source(folder.Write("big.csv", bytes));
    EXPECT_EQ(source.Head().size(), ImportSource::kChunkBytes);
    EXPECT_EQ(ReadAll(source), bytes);
}

TEST(ImportSource, RefusesAFileLargerThanAnyImportBeforeReadingIt)
{
    TestFolder folder;
    const std::string path = folder.Path("huge.xml");
    folder.Write("huge.xml", "");
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse: costs no disk
    EXPECT_EQ(ErrorOf([&] { ImportSource source(path); }),
              path + ": is too large to import (1024 MiB; at most 256 MiB)");
}

TEST(ImportSource, RefusesALineLongerThanTheLimitWithItsNumber)
{
    TestFolder folder;
    // The third line has 1.5 MiB against a limit of 1 MiB. The source is made outside ErrorOf, so
    // the expected error has to come from reading.
    const std::string path = folder.Write("long.csv", "name\nok\n" + std::string(3 << 19, 'x') + "\nlater\n");
    ImportSource source(path, 4096, ImportSource::kMaxFileBytes, 1 << 20);
    EXPECT_EQ(ErrorOf([&] { ReadAll(source); }),
              path + ": line 3: the line is longer than 1 MiB, more than any import holds");
}

TEST(ImportSource, NamesAFileThatIsMissingOrAFolder)
{
    TestFolder folder;
    const std::string missing = folder.Path("missing.xml");
    EXPECT_EQ(ErrorOf([&] { ImportSource source(missing); }), missing + ": cannot be read: No such file or directory");
    // An empty name gives the path of the folder itself.
    const std::string here = folder.Path("");
    EXPECT_EQ(ErrorOf([&] { ImportSource source(here); }), here + ": is not a file");
}

}  // namespace
