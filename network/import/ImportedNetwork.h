// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Kind names the readers give a device; the merge turns them into pictures. Empty: not known.
namespace ImportedKind {
inline constexpr const char* kServer = "server";
inline constexpr const char* kClient = "client";
inline constexpr const char* kPrinter = "printer";
inline constexpr const char* kHub = "hub";
inline constexpr const char* kRouter = "router";
inline constexpr const char* kSwitch = "switch";
inline constexpr const char* kFirewall = "firewall";
inline constexpr const char* kAccessPoint = "wireless access point";
inline constexpr const char* kStorage = "storage";
inline constexpr const char* kPhone = "IP phone";
}  // namespace ImportedKind

// One device an import found. Its key names it within the import (an address, a chassis ID, a
// name), so that every reader that meets it again adds to the same record.
struct ImportedDevice {
    std::string key;
    std::string title;
    std::vector<std::string> addresses;  // IPv4 before IPv6, as found
    std::string mac;
    std::string kind;  // an ImportedKind name, or the text a list gave
    std::vector<std::pair<std::string, std::string>> properties;  // in the order first found

    // A key set again keeps its place and takes the new value.
    void SetProperty(const std::string& name, const std::string& value);
    void AddAddress(const std::string& address);
};

// A cable between two devices, by key, with the port names at its ends and a text in its middle.
struct ImportedLink {
    std::string from;
    std::string to;
    std::string fromEnd;
    std::string toEnd;
    std::string label;
};

// What the readers of one import found, handed to the merge. Devices keep the order they were
// first met in; two devices are linked at most once, whichever of them reported the link.
class ImportedNetwork {
public:
    // The device with this key; a new one is titled with its key. The reference stays valid.
    ImportedDevice& Device(const std::string& key);
    const ImportedDevice* Find(const std::string& key) const;
    // A link between devices already linked (in either direction) only fills in the texts that
    // the first one lacked; a link of a device to itself is dropped.
    void AddLink(ImportedLink link);
    // A row, host or neighbour that was skipped because it named no device.
    void Skip() { ++m_skipped; }

    const std::deque<ImportedDevice>& Devices() const { return m_devices; }
    const std::vector<ImportedLink>& Links() const { return m_links; }
    std::size_t Skipped() const { return m_skipped; }

private:
    std::deque<ImportedDevice> m_devices;
    std::unordered_map<std::string, std::size_t> m_byKey;
    std::vector<ImportedLink> m_links;
    std::unordered_map<std::string, std::size_t> m_linkByEnds;
    std::size_t m_skipped = 0;
};
