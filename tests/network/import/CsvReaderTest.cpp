// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/TestFolder.h"
#include "tests/network/import/ImportedNetworkViews.h"
#include "network/import/CsvReader.h"
#include "network/import/ImportError.h"
#include "network/import/ImportSource.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// The records and lines of a case run in parallel: lines[i] is the line, counted from 1, on which
// records[i] starts.
struct CsvCase {
    const char* name;
    std::string bytes;
    Records records;
    std::vector<std::size_t> lines;  // where each record begins
};

// GoogleTest finds this overload through the argument's type and uses it in failure messages,
// which then show the short name instead of the raw bytes.
void PrintTo(const CsvCase& c, std::ostream* os)
{
    *os << c.name;
}

// Reads until Next returns false. The same fields vector is passed in each time, so every record
// is copied out before the next call, and RecordLine is asked right after the Next it belongs to.
Records ReadAll(const std::string& path, std::size_t chunkBytes, std::vector<std::size_t>* lines = nullptr)
{
    ImportSource source(path, chunkBytes);
    CsvReader reader(source);
    Records records;
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        records.push_back(fields);
        if (lines)
            lines->push_back(reader.RecordLine());
    }
    return records;
}

class CsvRecords : public testing::TestWithParam<CsvCase> {};

// Every chunk size gives the same records: a quote, a CR or a field may end any chunk.
TEST_P(CsvRecords, AreTheSameInChunksOfEverySize)
{
    const CsvCase& c = GetParam();
    TestFolder folder;
    const std::string path = folder.Write("list.csv", c.bytes);
    // With chunks of 1 every byte arrives alone, so each pair such as CR LF or a doubled quote is
    // split. 64 KiB is more than any case here holds, so the whole file comes at once.
    for (std::size_t chunk : {1, 2, 3, 5, 64 * 1024}) {
        std::vector<std::size_t> lines;
        EXPECT_EQ(ReadAll(path, chunk, &lines), c.records) << "chunks of " << chunk;
        EXPECT_EQ(lines, c.lines) << "chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRecords,
    testing::Values(
        CsvCase{"lf", "name,ip\nr1,192.0.2.1\n", {{"name", "ip"}, {"r1", "192.0.2.1"}}, {1, 2}},
        CsvCase{"crlf", "name,ip\r\nr1,192.0.2.1\r\n", {{"name", "ip"}, {"r1", "192.0.2.1"}}, {1, 2}},
        CsvCase{"lone cr", "a\rb\r", {{"a"}, {"b"}}, {1, 2}},
        CsvCase{"no end of last line", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        CsvCase{"empty fields", ",a,\n", {{"", "a", ""}}, {1}},
        CsvCase{"quoted comma", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
        CsvCase{"doubled quote", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}, {1}},
        CsvCase{"empty quoted", "\"\",\"\"\n", {{"", ""}}, {1}},
        CsvCase{"line breaks in quotes", "\"one\r\ntwo\nthree\",x\r\nnext\r\n",
                {{"one\r\ntwo\nthree", "x"}, {"next"}}, {1, 4}},
        CsvCase{"empty lines skipped", "\n\r\na\n\n\nb\n", {{"a"}, {"b"}}, {3, 6}},
        CsvCase{"text after closing quote kept", "\"a\"b,c\n", {{"ab", "c"}}, {1}},
        CsvCase{"quote inside unquoted kept", "a\"b,c\n", {{"a\"b", "c"}}, {1}},
        CsvCase{"byte-order mark dropped", "\xEF\xBB\xBFname\nx\n", {{"name"}, {"x"}}, {1, 2}},
        CsvCase{"utf-8 kept", "name\nK\xC3\xBC" "che\n", {{"name"}, {"K\xC3\xBC" "che"}}, {1, 2}},
        CsvCase{"empty file", "", {}, {}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return ImportedNetworkViews::CaseName(info.param.name); });

// The message leaves out the path, which is known only once the test has written its file.
struct CsvErrorCase {
    const char* name;
    std::string bytes;
    std::size_t maxRecordBytes;
    std::string message;  // after "PATH: "
};

void PrintTo(const CsvErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvErrors : public testing::TestWithParam<CsvErrorCase> {};

TEST_P(CsvErrors, NameTheLineTheRecordBeginsOn)
{
    const CsvErrorCase& c = GetParam();
    TestFolder folder;
    const std::string path = folder.Write("list.csv", c.bytes);
    // Chunks of 3 bytes spread the failing record over many reads, so the reader has to remember
    // the line it began on.
    ImportSource source(path, 3);
    CsvReader reader(source, c.maxRecordBytes);
    std::vector<std::string> fields;
    try {
        // The records before the bad one are read and dropped; only the error matters here.
        while (reader.Next(fields)) {
        }
        FAIL() << "no error";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.what(), path + ": " + c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvErrors,
    testing::Values(CsvErrorCase{"unclosed quote", "name\nok\n\"open,\nmore\n", CsvReader::kMaxRecordBytes,
                                 "line 3: a quoted field is not closed before the end of the file"},
                    CsvErrorCase{"record too long", "name\n\"" + std::string(3 << 20, 'x') + "\"\n", 2 << 20,
                                 "line 2: a record is longer than 2 MiB, more than any list holds"}));

}  // namespace
