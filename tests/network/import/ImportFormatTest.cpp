// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "network/import/ImportFormat.h"

namespace {

// The head is the beginning of a file and may stop anywhere, even inside a tag, so a case need not
// be a complete document.
struct SniffCase {
    const char* name;
    std::string head;
    ImportFormat format;
};

// Keeps failure messages to the case's name, since a head can span several lines or hold control
// bytes.
void PrintTo(const SniffCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportFormatSniff : public testing::TestWithParam<SniffCase> {};

TEST_P(ImportFormatSniff, TellsTheFormatFromTheContent)
{
    EXPECT_EQ(SniffImportFormat(GetParam().head), GetParam().format);
}

// For XML the root element decides. A tag inside a comment, such as <as>, or inside an entity
// value, such as <lldp>, must not be taken for it, and a prolog without a root stays Unknown. For
// CSV a comma is not enough: "Hello, world" names no known column. The binary case passes its
// length, 8 bytes of header line plus 2, because the string would otherwise end at the NUL; those
// two bytes make an otherwise good header Unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFormatSniff,
    testing::Values(
        SniffCase{"nmap with its prolog",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE nmaprun>\n"
                  "<?xml-stylesheet href=\"file:///usr/share/nmap/nmap.xsl\" type=\"text/xsl\"?>\n"
                  "<!-- Nmap 7.93 scan initiated <as> -->\n<nmaprun scanner=\"nmap\">",
                  ImportFormat::NmapXml},
        SniffCase{"nmap with an internal subset",
                  "<!DOCTYPE nmaprun [\n <!ENTITY a \"<lldp>\">\n]>\n<nmaprun>", ImportFormat::NmapXml},
        SniffCase{"nmap cut inside the root tag", "<nmaprun", ImportFormat::NmapXml},
        SniffCase{"lldp xml", "<?xml version=\"1.0\"?>\n<lldp label=\"LLDP neighbors\"/>", ImportFormat::LldpXml},
        SniffCase{"lldp chassis xml", "<?xml version=\"1.0\"?>\n<local-chassis label=\"Local chassis\">",
                  ImportFormat::LldpXml},
        SniffCase{"lldp chassis json", "{\n  \"local-chassis\": {", ImportFormat::LldpJson},
        SniffCase{"other xml", "<?xml version=\"1.0\"?><svg/>", ImportFormat::Unknown},
        SniffCase{"xml prolog only", "<?xml version=\"1.0\"?>\n<!-- nothing yet", ImportFormat::Unknown},
        SniffCase{"lldp json", "{\n  \"lldp\": {\n    \"interface\": {", ImportFormat::LldpJson},
        SniffCase{"other json", "{\"nodes\": []}", ImportFormat::Unknown},
        SniffCase{"device csv", "hostname,Name,ip\r\nx,y,z\r\n", ImportFormat::Csv},
        SniffCase{"quoted csv header", "\"Name\",\"IP\"\n", ImportFormat::Csv},
        SniffCase{"link csv", "source,target\n", ImportFormat::Csv},
        SniffCase{"cable csv", "side_a_device,side_b_device\n", ImportFormat::Csv},
        SniffCase{"text", "Hello, world\n", ImportFormat::Unknown},
        SniffCase{"binary", std::string("name,ip\n\0\x01", 10), ImportFormat::Unknown},
        SniffCase{"empty", "", ImportFormat::Unknown}));

}  // namespace
