// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/import/ImportedNetwork.h"

// What the import tests compare an imported network by.
namespace ImportedNetworkViews {

inline const ImportedDevice& Titled(const ImportedNetwork& network, const std::string& title)
{
    for (const ImportedDevice& device : network.Devices())
        if (device.title == title)
            return device;
    throw std::runtime_error("no device titled " + title);
}

// Each link as {title, end label, title, end label, middle label}, its two ends in the order of
// their titles, so that a link compares whichever way it was found.
inline std::set<std::vector<std::string>> Links(const ImportedNetwork& network)
{
    std::set<std::vector<std::string>> links;
    for (const ImportedLink& link : network.Links()) {
        std::vector<std::string> from = {network.Find(link.from)->title, link.fromEnd};
        std::vector<std::string> to = {network.Find(link.to)->title, link.toEnd};
        if (to < from)
            std::swap(from, to);
        links.insert({from[0], from[1], to[0], to[1], link.label});
    }
    return links;
}

// A case's description as a test name: letters and digits, the rest "_".
inline std::string CaseName(std::string name)
{
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c))))
            c = '_';
    return name;
}

}  // namespace ImportedNetworkViews
