// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/LldpNetwork.h"

#include <algorithm>
#include <map>
#include <set>

#include "network/import/ImportedNetwork.h"

namespace {

using Place = std::pair<std::size_t, std::size_t>;  // report, neighbour

std::string NeighbourKey(const LldpNeighbour& neighbour)
{
    // The chassis ID is preferred, so a neighbour that reports different names under one ID stays
    // one device. The prefix keeps these keys apart from the "report:" ones below.
    return "lldp:" + (neighbour.chassisId.empty() ? neighbour.name : neighbour.chassisId);
}

std::string KindOfCapabilities(const std::vector<std::string>& enabled)
{
    // The first match wins, so the order is a ranking: a device with both Bridge and Router
    // enabled becomes a router.
    static const std::pair<const char*, const char*> order[] = {
        {"Router", ImportedKind::kRouter},  {"Bridge", ImportedKind::kSwitch}, {"Wlan", ImportedKind::kAccessPoint},
        {"Telephone", ImportedKind::kPhone}, {"Station", ImportedKind::kClient},
    };
    for (const auto& [capability, kind] : order)
        if (std::find(enabled.begin(), enabled.end(), capability) != enabled.end())
            return kind;
    return {};
}

// Adds to the record of the same key, and a report that lacks a value leaves the earlier one. The
// returned key belongs to the network's device and stays valid while more are added.
const std::string& AddNeighbour(ImportedNetwork& network, const LldpNeighbour& neighbour)
{
    ImportedDevice& device = network.Device(NeighbourKey(neighbour));
    if (!neighbour.name.empty())
        device.title = neighbour.name;
    else if (device.title == device.key)
        device.title = neighbour.chassisId;
    for (const std::string& address : neighbour.managementAddresses)
        device.AddAddress(address);
    if (neighbour.chassisIdType == "mac")
        device.mac = neighbour.chassisId;
    if (std::string kind = KindOfCapabilities(neighbour.enabledCapabilities); !kind.empty())
        device.kind = kind;
    if (!neighbour.description.empty())
        device.SetProperty("description", neighbour.description);
    return device.key;
}

}  // namespace

void LldpFileReports::AddChassis(LldpNeighbour chassis)
{
    // A chassis may come before or after its neighbours. It goes to the last report if that has
    // none and no chassis is waiting; otherwise it waits for the next AddNeighbours.
    if (!m_reports.empty() && !m_reports.back().self && !m_chassis)
        m_reports.back().self = std::move(chassis);
    else
        m_chassis = std::move(chassis);
}

void LldpFileReports::AddNeighbours(std::vector<LldpNeighbour> neighbours)
{
    const std::size_t place = m_reports.size();
    // With the base name "office", the reports are called "office", "office 2", "office 3".
    m_reports.push_back({place == 0 ? m_baseName : m_baseName + " " + std::to_string(place + 1), std::move(neighbours),
                         std::move(m_chassis)});
    // A moved-from optional still counts as holding a value, so without the reset the next report
    // would get an emptied chassis.
    m_chassis.reset();
}

std::string LldpPortName(const LldpNeighbour& neighbour)
{
    // Both sides of a cable are compared by this name, so a MAC as port ID gives way to the
    // description when there is one.
    if (neighbour.portIdType == "mac" && !neighbour.portDescription.empty())
        return neighbour.portDescription;
    return neighbour.portId;
}

// Finds who wrote a report that does not say. If this report has a cable from port 1 to port 24,
// and another report has one from 24 to 1, the neighbour named there may be this report's host.
// Each such cable is a vote, since port names alone recur on many devices.
std::vector<std::optional<Place>> FindLldpReportHosts(const std::vector<LldpReport>& reports)
{
    // Every neighbour by its cable's two port names, local first.
    std::multimap<std::pair<std::string, std::string>, Place> byCable;
    for (std::size_t r = 0; r < reports.size(); ++r)
        for (std::size_t n = 0; n < reports[r].neighbours.size(); ++n) {
            const LldpNeighbour& neighbour = reports[r].neighbours[n];
            byCable.emplace(std::pair(neighbour.localPort, LldpPortName(neighbour)), Place(r, n));
        }
    // How often each report's far ends point back at a neighbour of another report.
    std::map<std::pair<std::size_t, std::string>, std::pair<std::size_t, Place>> votes;
    for (std::size_t r = 0; r < reports.size(); ++r) {
        if (reports[r].self)
            continue;
        // A device is not its own neighbour, so whatever this report lists is ruled out as its
        // host.
        std::set<std::string> seen;
        for (const LldpNeighbour& neighbour : reports[r].neighbours)
            seen.insert(NeighbourKey(neighbour));
        for (const LldpNeighbour& neighbour : reports[r].neighbours) {
            // The names are swapped, because the other side's local port is this side's remote
            // one.
            auto [first, last] = byCable.equal_range(std::pair(LldpPortName(neighbour), neighbour.localPort));
            for (auto match = first; match != last; ++match) {
                const auto [otherReport, otherNeighbour] = match->second;
                const std::string host = NeighbourKey(reports[otherReport].neighbours[otherNeighbour]);
                if (otherReport == r || seen.count(host))
                    continue;
                // The first matching place is kept as the host's description; further matches only
                // raise the count.
                auto& vote = votes.try_emplace({r, host}, 0, match->second).first->second;
                ++vote.first;
            }
        }
    }
    std::vector<std::pair<std::size_t, std::pair<std::size_t, Place>>> ranked;  // votes, report, place
    for (const auto& [reportAndHost, vote] : votes)
        ranked.push_back({vote.first, {reportAndHost.first, vote.second}});
    // Ties keep the map's order, the lower report number first and then the host key, so the same
    // input gives the same result.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::optional<Place>> hosts(reports.size());
    std::set<std::string> taken;  // a host is one report's; a report's own chassis is its from the start
    for (const LldpReport& report : reports)
        if (report.self)
            taken.insert(NeighbourKey(*report.self));
    // The best-supported claims are settled first. If report 0 has 3 votes for X and 1 for Y, and
    // report 1 has 2 for X and 1 for Y, report 0 takes X and report 1 is left with Y.
    for (const auto& [count, candidate] : ranked) {
        const auto& [report, place] = candidate;
        const std::string host = NeighbourKey(reports[place.first].neighbours[place.second]);
        if (hosts[report] || taken.count(host))
            continue;
        hosts[report] = place;
        taken.insert(host);
    }
    // A report without an entry has either its own chassis or no host that could be found.
    return hosts;
}

void AddLldpReports(ImportedNetwork& network, const std::vector<LldpReport>& reports)
{
    // Settled for all reports together before devices are added, because one report's host is
    // described in another.
    const std::vector<std::optional<Place>> hosts = FindLldpReportHosts(reports);
    for (std::size_t r = 0; r < reports.size(); ++r) {
        std::string host;
        if (reports[r].self) {
            host = AddNeighbour(network, *reports[r].self);
        } else if (hosts[r]) {
            // The host is entered under the key it has as a neighbour elsewhere, so both reports
            // meet in one device and their shared cable becomes one link.
            host = AddNeighbour(network, reports[hosts[r]->first].neighbours[hosts[r]->second]);
        } else {
            // With no host known, the report's source name stands for the device, so its
            // neighbours still have something to link to.
            ImportedDevice& device = network.Device("report:" + reports[r].source);
            device.title = reports[r].source;
            host = device.key;
        }
        for (const LldpNeighbour& neighbour : reports[r].neighbours) {
            const std::string key = AddNeighbour(network, neighbour);
            // The local port belongs to the host's end, the neighbour's port to the other. The
            // cable seen again from the far side only fills in missing texts.
            network.AddLink({host, key, neighbour.localPort, LldpPortName(neighbour), ""});
        }
    }
}
