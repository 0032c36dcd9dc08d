// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/import/ImportFiles.h"
#include "app/import/LldpXmlReader.h"
#include "network/import/ImportError.h"
#include "network/import/ImportSource.h"
#include "tests/network/import/ImportedNetworkViews.h"
#include "tests/support/TestFolder.h"

namespace {

using Pair = std::pair<std::string, std::string>;
using ImportedNetworkViews::Links;
using ImportedNetworkViews::Titled;

// Reads recorded nmap scans and LLDP reports and checks the devices and links they give. Most
// tests go through ReadImportFiles, which merges its files into one ImportedNetwork; one calls
// ReadLldpXml directly to choose the chunk size. Several tests join recordings into one file,
// which must read as the separate files do. The expected names, counts and line numbers come from
// the recordings, so changing a recording means changing them too.
std::string Recorded(const std::string& name)
{
    return std::string(TARNWICK_SOURCE_DIR) + "/tests/app/import/data/" + name;
}

TEST(ImportReaders, RecordedRoutedScanGivesHostsHopsAndTheirLinks)
{
    const ImportedNetwork network = ReadImportFiles({Recorded("nmap-routed.xml")});
    ASSERT_EQ(network.Devices().size(), 4u);
    const ImportedDevice& router = Titled(network, "192.0.2.254");
    EXPECT_EQ(router.kind, "router");
    EXPECT_EQ(router.addresses, std::vector<std::string>{"192.0.2.254"});
    // Only the length is checked: six pairs of digits and five separators make 17.
    EXPECT_EQ(router.mac.size(), 17u);
    EXPECT_EQ(Titled(network, "198.51.100.10").kind, "client");  // no port open, no OS class
    // The second and fourth fields are port names, empty here because the scan gives none.
    EXPECT_EQ(Links(network), (std::set<std::vector<std::string>>{
                                  {"192.0.2.254", "", "198.51.100.10", "", ""},
                                  {"192.0.2.254", "", "203.0.113.10", "", ""},
                                  {"192.0.2.254", "", "this host", "", ""},
                              }));
}

TEST(ImportReaders, RecordedLldpReportsFindEachOthersHostsInXmlAndJson)
{
    // Both formats of the same reports must pass the same checks.
    for (const char* extension : {".xml", ".json"}) {
        SCOPED_TRACE(extension);
        const ImportedNetwork network = ReadImportFiles({Recorded(std::string("lldp-alpha") + extension),
                                                         Recorded(std::string("lldp-beta") + extension),
                                                         Recorded(std::string("lldp-gamma") + extension)});
        ASSERT_EQ(network.Devices().size(), 3u);
        EXPECT_EQ(Links(network), (std::set<std::vector<std::string>>{
                                      {"alpha", "eth-a0", "beta", "eth-b0", ""},
                                      {"alpha", "eth-a1", "gamma", "eth-c0", ""},
                                  }));
        // Beta's report alone does not name its host, as the last test shows, so the title beta
        // has to come from what another host reported about it.
        const ImportedDevice& beta = Titled(network, "beta");
        EXPECT_EQ(beta.addresses, std::vector<std::string>{"192.0.2.12"});
        EXPECT_EQ(beta.mac.size(), 17u);
        EXPECT_EQ(beta.kind, "client");
        // The whole list is compared, so an unexpected extra property fails too.
        EXPECT_EQ(beta.properties, (std::vector<Pair>{{"description", "beta-descr"}}));
        EXPECT_EQ(Titled(network, "alpha").addresses, std::vector<std::string>{"192.0.2.11"});
    }
}

// Gives the bytes of a recording, where Recorded gives its path; the tests that join or cut
// recordings need the bytes.
std::string ReadRecorded(const std::string& name)
{
    std::ifstream file(Recorded(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The three hosts' reports written one after the other into one file, as a loop over the hosts
// does, read as the three files are.
TEST(ImportReaders, SeveralLldpReportsInOneFileAreReadAsSeveralFiles)
{
    TestFolder folder;
    for (const char* extension : {".xml", ".json"}) {
        SCOPED_TRACE(extension);
        std::string all;
        // The joined text has several roots, so it is not one well-formed XML or JSON document,
        // and the reader has to find where each one ends.
        for (const char* host : {"lldp-alpha", "lldp-beta", "lldp-gamma"})
            all += ReadRecorded(host + std::string(extension));
        const ImportedNetwork network = ReadImportFiles({folder.Write(std::string("all") + extension, all)});
        EXPECT_EQ(network.Devices().size(), 3u);
        EXPECT_EQ(Links(network), (std::set<std::vector<std::string>>{
                                      {"alpha", "eth-a0", "beta", "eth-b0", ""},
                                      {"alpha", "eth-a1", "gamma", "eth-c0", ""},
                                  }));
    }
}

// A declaration, or the line break before it, may stand at any chunk's edge.
TEST(ImportReaders, SeveralXmlDocumentsAreSplitAlikeInChunksOfEverySize)
{
    TestFolder folder;
    const std::string path = folder.Write(
        "all.xml", ReadRecorded("lldp-alpha.xml") + ReadRecorded("lldp-beta.xml") + ReadRecorded("lldp-gamma.xml"));
    // "<?xml" has five characters, six with the line break before it. Sizes 1 and 2 cut through
    // each declaration, 5 to 7 lie around its length, and 64 * 1024 takes far more at once.
    for (std::size_t chunk : {1, 2, 5, 6, 7, 64 * 1024}) {
        SCOPED_TRACE(chunk);
        ImportSource source(path, chunk);
        const std::vector<LldpReport> reports = ReadLldpXml(source);
        EXPECT_EQ(reports.size(), 3u);
        // The checks below index three reports. Going on to the next size, instead of ending the
        // test, still shows which other sizes fail.
        if (reports.size() != 3u)
            continue;
        EXPECT_EQ(reports[0].source, "all");
        // The first document takes the file's name without its extension; the third has its
        // position added, which keeps the sources apart.
        EXPECT_EQ(reports[2].source, "all 3");
        EXPECT_EQ(reports[0].neighbours.size(), 2u);
        ASSERT_EQ(reports[1].neighbours.size(), 1u);
        EXPECT_EQ(reports[1].neighbours[0].name, "alpha");
        EXPECT_EQ(reports[2].neighbours[0].portDescription, "eth-a1");
    }
}

TEST(ImportReaders, ADocumentCutShortAfterAnotherNamesItsLineInTheFile)
{
    TestFolder folder;
    const std::string beta = ReadRecorded("lldp-beta.xml");  // 21 lines
    const std::string path = folder.Write("all.xml", beta + beta.substr(0, beta.find("</chassis>")));
    try {
        ReadImportFiles({path});
        FAIL() << "no error";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.what(), path + ": line 35: the file ends before </lldp>: it was cut short");
    }
}

TEST(ImportReaders, TwoScansInOneFileAreBothRead)
{
    TestFolder folder;
    const std::string scan = ReadRecorded("nmap-routed.xml");
    const ImportedNetwork network = ReadImportFiles({folder.Write("scans.xml", scan + scan)});
    // The second scan repeats the same hosts and hops, so the counts stay those of one scan: 4
    // devices and 3 links, not 8 and 6.
    EXPECT_EQ(network.Devices().size(), 4u);
    EXPECT_EQ(network.Links().size(), 3u);
}

// lldpcli show chassis and show neighbors of one host written into one file, as XML and as
// JSON: the report's host is the chassis, not the file's name, and the same device as the one
// another host's report sees.
TEST(ImportReaders, TheChassisBesideAReportNamesItsHost)
{
    TestFolder folder;
    for (const char* extension : {".xml", ".json"}) {
        SCOPED_TRACE(extension);
        // The chassis stands before the neighbours here, as two documents in one file.
        const std::string both = ReadRecorded(std::string("chassis-beta") + extension) +
                                 ReadRecorded(std::string("lldp-beta") + extension);
        const std::string report = folder.Write(std::string("report") + extension, both);
        const ImportedNetwork alone = ReadImportFiles({report});
        EXPECT_EQ(Links(alone), (std::set<std::vector<std::string>>{{"alpha", "eth-a0", "beta", "eth-b0", ""}}));
        EXPECT_EQ(Titled(alone, "beta").addresses, std::vector<std::string>{"192.0.2.12"});
        const ImportedNetwork withAlpha = ReadImportFiles({Recorded(std::string("lldp-alpha") + extension), report});
        // Alpha, beta and gamma. If the report's host were not matched with the beta that alpha
        // sees, there would be a fourth device.
        EXPECT_EQ(withAlpha.Devices().size(), 3u);
        EXPECT_EQ(withAlpha.Links().size(), 2u);
    }
}

TEST(ImportReaders, ALoneLldpReportStandsForItsFileName)
{
    // beta's report alone, the single-neighbour (object) form of the JSON.
    const ImportedNetwork network = ReadImportFiles({Recorded("lldp-beta.json")});
    // The reporting host, titled lldp-beta after its file, and alpha, the one neighbour it sees.
    ASSERT_EQ(network.Devices().size(), 2u);
    EXPECT_EQ(Links(network),
              (std::set<std::vector<std::string>>{{"alpha", "eth-a0", "lldp-beta", "eth-b0", ""}}));
}

}  // namespace
