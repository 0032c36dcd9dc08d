// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/import/ImportFiles.h"
#include "network/import/ImportError.h"
#include "tests/support/TestFolder.h"
#include "tests/network/import/ImportedNetworkViews.h"

namespace {

// Gives ReadImportFiles input it must refuse and checks the text of the ImportError it throws.
// Each row of the table is a BadInput whose function prepares a path in the test's own folder; the
// parameterized test reads that path and compares the message with the row's. A last test puts a
// good file ahead of a bad one. A new kind of bad input needs only a new row.
std::string Recorded(const std::string& name)
{
    std::ifstream file(std::string(TARNWICK_SOURCE_DIR) + "/tests/app/import/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A file of this many bytes: the head given, then one line of x up to the size.
std::string WriteLongLine(const TestFolder& folder, const std::string& name, const std::string& head,
                          std::size_t bytes)
{
    const std::string path = folder.Write(name, head);
    std::ofstream file(path, std::ios::binary | std::ios::app);
    const std::string block(1 << 20, 'x');
    // Counting starts at the head's size and the last block is cut to fit. With a head of 21 bytes
    // and 100 MiB asked for, 99 full blocks are written and then one of 1048555 bytes.
    for (std::size_t written = head.size(); written < bytes; written += block.size())
        file.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
    return path;
}

const std::string kBillionLaughs =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE nmaprun [\n"
    " <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
    " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
    " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
    " <!ENTITY lol9 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
    "]>\n"
    "<nmaprun><host><hostnames><hostname name=\"&lol9;\" type=\"user\"/></hostnames></host></nmaprun>\n";

struct BadInput {
    // Printed when a case fails, and passed through CaseName to make the test's name, which gtest
    // needs to be unique among the rows.
    const char* name;
    // Writes the file into the folder; its path.
    std::function<std::string(const TestFolder&)> write;
    // The whole message after "PATH: ", or its start when it ends in "...".
    std::string message;
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as the
// raw bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

std::function<std::string(const TestFolder&)> Content(const char* name, std::string bytes)
{
    // The bytes are captured by value because the function runs long after Content has returned.
    // Of the name only the pointer is kept, so it has to be a string literal or something else
    // that lives as long.
    return [name, bytes](const TestFolder& folder) { return folder.Write(name, bytes); };
}

const std::string kNotOneOfThem =
    "not an nmap XML scan, an LLDP report (XML or JSON) or a CSV list of devices or links";

class ImportBadInputs : public testing::TestWithParam<BadInput> {};

// Each gives one ImportError naming the file (and the line, where there is one); nothing of
// what was read is handed on.
TEST_P(ImportBadInputs, GiveOneMessageNamingTheFile)
{
    const BadInput& c = GetParam();
    TestFolder folder;
    const std::string path = c.write(folder);
    try {
        ReadImportFiles({path});
        FAIL() << "no error";
    } catch (const ImportError& error) {
        const std::string message = error.what();
        const std::string expected = path + ": " + c.message;
        if (expected.ends_with("..."))
            EXPECT_EQ(message.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3)) << message;
        else
            EXPECT_EQ(message, expected);
        // Covers the parser's words too, which the shortened comparison above leaves unchecked.
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportBadInputs,
    testing::Values(
        BadInput{"text", Content("notes.txt", "Call the ISP about the uplink.\n"), kNotOneOfThem},
        BadInput{"empty", Content("scan.xml", ""), kNotOneOfThem},
        BadInput{"binary", Content("scan.xml", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), kNotOneOfThem},
        BadInput{"other xml", Content("map.xml", "<?xml version=\"1.0\"?>\n<svg/>\n"), kNotOneOfThem},
        BadInput{"malformed nmap xml", Content("scan.xml", "<nmaprun>\n<host>\n</hostx>\n</nmaprun>\n"),
                 "line 3: not well-formed XML: ..."},
        BadInput{"malformed lldp xml", Content("sw.xml", "<lldp>\n<interface name=\"eth0>\n</lldp>\n"),
                 "line 3: not well-formed XML: ..."},
        BadInput{"content after the root", Content("scan.xml", "<nmaprun></nmaprun>\n<nmaprun></nmaprun>\n"),
                 "line 2: not well-formed XML: ..."},
        BadInput{"truncated scan",
                 [](const TestFolder& folder) {
                     const std::string scan = Recorded("nmap-routed.xml");
                     return folder.Write("scan.xml", scan.substr(0, scan.find("<hop ttl=\"2\"") + 5));
                 },
                 "line 37: the file ends before </nmaprun>: it was cut short"},
        BadInput{"entity bomb", Content("scan.xml", kBillionLaughs),
                 "line 8: the XML declares entities, which no import needs; it is refused"},
        BadInput{"external entity",
                 Content("scan.xml",
                         "<?xml version=\"1.0\"?>\n<!DOCTYPE nmaprun [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                         "<nmaprun>&x;</nmaprun>\n"),
                 "line 2: the XML declares entities, which no import needs; it is refused"},
        BadInput{"malformed json", Content("sw.json", "{\n  \"lldp\": {\n    \"interface\": [\n  }\n}\n"),
                 "line 4: not well-formed JSON: ..."},
        BadInput{"json without the lldp object", Content("sw.json", "{\"lldp\": 3}"),
                 "not an LLDP report: it has no \"lldp\" object"},
        BadInput{"malformed csv", Content("devices.csv", "name,ip\r\nr1,192.0.2.1\r\n\"r2,192.0.2.2\r\n"),
                 "line 3: a quoted field is not closed before the end of the file"},
        BadInput{"csv of other columns", Content("list.csv", "name;ip\n"), kNotOneOfThem},
        BadInput{"1 GB file",
                 [](const TestFolder& folder) {
                     const std::string path = folder.Write("scan.xml", "<nmaprun>\n");
                     // 1 << 30 bytes are the 1024 MiB of the expected message.
                     std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse
                     return path;
                 },
                 "is too large to import (1024 MiB; at most 256 MiB)"},
        BadInput{"100 MB line in a csv",
                 [](const TestFolder& folder) {
                     return WriteLongLine(folder, "devices.csv", "name,ip\nr1,192.0.2.1\n", 100 << 20);
                 },
                 "line 3: the line is longer than 16 MiB, more than any import holds"},
        BadInput{"100 MB line in a scan",
                 [](const TestFolder& folder) {
                     return WriteLongLine(folder, "scan.xml", "<nmaprun>\n<host comment=\"", 100 << 20);
                 },
                 "line 2: the line is longer than 16 MiB, more than any import holds"},
        BadInput{"missing file", [](const TestFolder& folder) { return folder.Path("gone.xml"); },
                 "cannot be read: No such file or directory"}),
    [](const testing::TestParamInfo<BadInput>& info) { return ImportedNetworkViews::CaseName(info.param.name); });

TEST(ImportBadInput, AGoodFileBeforeABadOneIsNotHandedOnEither)
{
    TestFolder folder;
    const std::string good = folder.Write("devices.csv", "name\nr1\n");
    const std::string bad = folder.Write("links.csv", "source,target\n\"r1,r2\n");
    try {
        // One call returns one network for both files, so the throw at links.csv leaves the caller
        // nothing of devices.csv either.
        ReadImportFiles({good, bad});
        FAIL() << "no error";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.what(), bad + ": line 2: a quoted field is not closed before the end of the file");
    }
}

}  // namespace
