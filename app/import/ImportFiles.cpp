// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import/ImportFiles.h"

#include "app/import/LldpJsonReader.h"
#include "app/import/LldpXmlReader.h"
#include "app/import/NmapXmlReader.h"
#include "network/import/CsvImport.h"
#include "network/import/ImportFormat.h"
#include "network/import/ImportSource.h"
#include "network/import/LldpNetwork.h"
#include "network/import/NmapNetwork.h"

// Picks a reader for each file from the start of its content and gathers everything in one
// network. CSV data and nmap scans are handed over file by file, the scans through one NmapNetwork
// shared by all of them, while LLDP reports wait in a list until the loop is done.
ImportedNetwork ReadImportFiles(const std::vector<std::string>& paths)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    std::vector<LldpReport> reports;
    for (const std::string& path : paths) {
        ImportSource source(path);
        switch (SniffImportFormat(source.Head())) {
        case ImportFormat::NmapXml:
            ReadNmapXml(source, scans);
            break;
        case ImportFormat::LldpXml:
            for (LldpReport& report : ReadLldpXml(source))
                reports.push_back(std::move(report));
            break;
        case ImportFormat::LldpJson:
            for (LldpReport& report : ReadLldpJson(source))
                reports.push_back(std::move(report));
            break;
        case ImportFormat::Csv:
            ReadCsvImport(source, network);
            break;
        case ImportFormat::Unknown:
            source.Fail(0, "not an nmap XML scan, an LLDP report (XML or JSON) or a CSV list of devices or links");
        }
    }
    // Comes last, so that whatever the order of the paths, the nmap and CSV files have been read
    // by the time the reports are added.
    AddLldpReports(network, reports);
    return network;
}
