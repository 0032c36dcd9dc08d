// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "network/import/LldpReport.h"

class ImportedNetwork;

// The reports of one file as its documents come, one after the other: each neighbours document
// is a report, its source the file's base name with its place after it from the second on
// ("switches 2"); a chassis document (lldpcli show chassis) names the host of the report after
// it, or of the one before it that has none.
class LldpFileReports {
public:
    explicit LldpFileReports(std::string baseName) : m_baseName(std::move(baseName)) {}

    void AddChassis(LldpNeighbour chassis);
    void AddNeighbours(std::vector<LldpNeighbour> neighbours);
    std::vector<LldpReport> Take() { return std::move(m_reports); }

private:
    std::string m_baseName;
    std::vector<LldpReport> m_reports;
    std::optional<LldpNeighbour> m_chassis;  // waiting for its report
};

// The name of the neighbour's port as a link end shows it: its description when its ID is only
// a MAC address, else its ID.
std::string LldpPortName(const LldpNeighbour& neighbour);

// Which neighbour each report without its own chassis came from, found across the cables: when report A sees neighbour
// N on local port X at N's port P, and report B sees neighbour M on local port P at M's port X,
// A is M's report and B is N's. Where a report matches several, the most matches win; a
// neighbour is the host of one report at most, and never of a report that sees it. Per report,
// the index of a neighbour of another report that it came from (report, neighbour), if found.
std::vector<std::optional<std::pair<std::size_t, std::size_t>>> FindLldpReportHosts(const std::vector<LldpReport>& reports);

// Adds every report's host, its neighbours (keyed by chassis ID) and one link per cable, with
// the two port names at its ends; a cable both of its hosts report is one link. A report's host
// is its own chassis where the file has it, else found across the cables, else the host its
// source names.
void AddLldpReports(ImportedNetwork& network, const std::vector<LldpReport>& reports);
