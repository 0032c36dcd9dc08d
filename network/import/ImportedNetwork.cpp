// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/ImportedNetwork.h"

#include <algorithm>

namespace {

// One key for both directions of a link. The separator cannot occur in a key read from text.
std::string PairKey(const std::string& a, const std::string& b)
{
    // The smaller key goes first, so a link from "b" to "a" finds the one from "a" to "b".
    return a < b ? a + '\0' + b : b + '\0' + a;
}

void FillIn(std::string& text, const std::string& other)
{
    // The first text found wins; later reports only fill gaps.
    if (text.empty())
        text = other;
}

}  // namespace

void ImportedDevice::SetProperty(const std::string& name, const std::string& value)
{
    auto found = std::find_if(properties.begin(), properties.end(),
                              [&](const auto& property) { return property.first == name; });
    if (found != properties.end())
        found->second = value;
    else
        properties.emplace_back(name, value);
}

void ImportedDevice::AddAddress(const std::string& address)
{
    // Compared exactly as written; empty addresses are ignored, so readers may pass on a missing
    // value.
    if (!address.empty() && std::find(addresses.begin(), addresses.end(), address) == addresses.end())
        addresses.push_back(address);
}

ImportedDevice& ImportedNetwork::Device(const std::string& key)
{
    // The index offered is the one a new device will take; if the key is known, it is discarded
    // and the stored index used.
    auto [place, added] = m_byKey.try_emplace(key, m_devices.size());
    if (added) {
        ImportedDevice& device = m_devices.emplace_back();
        device.key = key;
        device.title = key;
    }
    return m_devices[place->second];
}

const ImportedDevice* ImportedNetwork::Find(const std::string& key) const
{
    auto found = m_byKey.find(key);
    // Unlike Device, a lookup here never creates a record.
    return found == m_byKey.end() ? nullptr : &m_devices[found->second];
}

void ImportedNetwork::AddLink(ImportedLink link)
{
    if (link.from == link.to)
        return;
    // The key is built before the link is moved into the list.
    auto [place, added] = m_linkByEnds.try_emplace(PairKey(link.from, link.to), m_links.size());
    if (added) {
        m_links.push_back(std::move(link));
        return;
    }
    ImportedLink& known = m_links[place->second];
    // A link reported from its other end has its ports swapped. Known A to B with port "1" at A
    // and none at B, then B to A with "24" at B and "1" at A: "24" fills the known toEnd.
    const bool sameWay = known.from == link.from;
    FillIn(known.fromEnd, sameWay ? link.fromEnd : link.toEnd);
    FillIn(known.toEnd, sameWay ? link.toEnd : link.fromEnd);
    FillIn(known.label, link.label);
}
