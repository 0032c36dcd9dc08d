// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/ImportMerge.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/RecordText.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/DeviceKind.h"
#include "network/NetworkConstants.h"
#include "network/SymbolProperties.h"
#include "network/import/ImportPlacement.h"
#include "network/import/ImportedNetwork.h"
#include "network/import/TextTools.h"

namespace {

// Addresses and MACs are compared as their tools print them in any case; MACs with any separator.
std::string MacKey(std::string_view mac)
{
    // Trimmed, lowered, then '-' and '.' both become ':', so "AA-BB-CC-00-11-22" and
    // "aa:bb:cc:00:11:22" give one key. The key serves lookups only; the symbol keeps the spelling
    // it was given.
    std::string key = Lowered(TrimRecordView(mac));
    for (char& c : key)
        if (c == '-' || c == '.')
            c = ':';
    return key;
}

// The map's symbols by address, MAC and title, the first symbol of each winning.
class SymbolMatcher {
public:
    explicit SymbolMatcher(const CNetworkEntityContainer& map)
    {
        // Entities of the map that are not symbols fail the cast and are passed over. The index is
        // built once, so whoever makes or changes a symbol later must call Add for it to be found
        // by its new values.
        for (int i = 0; i < map.GetSize(); ++i)
            if (auto* symbol = dynamic_cast<CNetworkSymbol*>(map.GetAt(i)))
                Add(symbol);
    }

    // Calling this again for a symbol already held is fine: try_emplace leaves existing keys alone
    // and only the new ones are entered. Keys are never taken out, so a symbol can still be found
    // by an older value.
    void Add(CNetworkSymbol* symbol)
    {
        for (const std::string& address : SplitList(symbol->GetProperty(PROPERTY_ADDRESS)))
            m_byAddress.try_emplace(Lowered(address), symbol);
        if (const CString mac = symbol->GetProperty(PROPERTY_MAC); !mac.empty())
            m_byMac.try_emplace(MacKey(mac), symbol);
        if (const CString title = symbol->GetTitle(); !title.empty())
            m_byTitle.try_emplace(Lowered(title), symbol);
    }

    CNetworkSymbol* Find(const ImportedDevice& device) const
    {
        for (const std::string& address : device.addresses)
            if (auto found = m_byAddress.find(Lowered(address)); found != m_byAddress.end())
                return found->second;
        // The lookup runs before the empty test, but its result counts only for a device that has
        // a MAC; otherwise the title decides.
        if (auto found = m_byMac.find(MacKey(device.mac)); !device.mac.empty() && found != m_byMac.end())
            return found->second;
        if (auto found = m_byTitle.find(Lowered(device.title)); !device.title.empty() && found != m_byTitle.end())
            return found->second;
        return nullptr;
    }

private:
    std::unordered_map<std::string, CNetworkSymbol*> m_byAddress;
    std::unordered_map<std::string, CNetworkSymbol*> m_byMac;
    std::unordered_map<std::string, CNetworkSymbol*> m_byTitle;
};

// The symbol's addresses followed by the device's that it lacks.
CString JoinedAddresses(const CString& known, const std::vector<std::string>& added)
{
    std::vector<std::string> addresses = SplitList(known);
    for (const std::string& address : added) {
        bool present = false;
        for (const std::string& have : addresses)
            present = present || Lowered(have) == Lowered(address);
        if (!present)
            addresses.push_back(address);
    }
    CString joined;
    for (const std::string& address : addresses)
        joined += (joined.empty() ? "" : ", ") + address;
    return joined;
}

// The properties a device gives its symbol, in the order a new symbol lists them.
SymbolProperties PropertiesFor(const ImportedDevice& device, SymbolProperties properties)
{
    // Works on its own copy, so the caller can compare the result with the symbol's present
    // properties before touching the symbol. Empty addresses or an empty MAC are not set, which
    // keeps what the symbol already has.
    if (!device.addresses.empty()) {
        const CString* known = properties.Find(PROPERTY_ADDRESS);
        properties.Set(PROPERTY_ADDRESS, JoinedAddresses(known ? *known : CString(), device.addresses));
    }
    if (!device.mac.empty())
        properties.Set(PROPERTY_MAC, device.mac);
    for (const auto& [key, value] : device.properties)
        properties.Set(key, value);
    return properties;
}

// A title holds no line break: the symbol's record would split.
CString OneLine(CString title)
{
    // Each character is replaced singly, so the length stays and "\r\n" becomes two spaces.
    for (char& c : title)
        if (c == '\r' || c == '\n')
            c = ' ';
    return title;
}

std::string NamePair(const CString& a, const CString& b)
{
    // The smaller name goes first: ("b", "a") and ("a", "b") both give "a,b".
    return a < b ? a + ',' + b : b + ',' + a;
}

std::string Counted(std::size_t count, const char* one, const char* many)
{
    // Only 1 takes the singular; 0 gives "0 devices added".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

CString ImportSummary::Text() const
{
    return Counted(devicesAdded, "device added", "devices added") + ", " + std::to_string(devicesUpdated) +
           " updated, " + Counted(linksAdded, "link added", "links added");
}

// Existing symbols are changed in place as devices match them, while new symbols and links wait in
// local vectors. They enter the map only after all links are resolved and the new symbols placed,
// because the placement needs both.
ImportSummary MergeImport(CNetworkEntityContainer& map, const ImportedNetwork& network)
{
    ImportSummary summary;
    bool snapshotTaken = false;
    // Must run before the first change to the map, or the undo step would already contain part of
    // the import. Later calls do nothing, which keeps the merge one step; the flag also tells at
    // the end whether the map was changed.
    auto beforeChange = [&] {
        if (!snapshotTaken)
            map.Snapshot();
        snapshotTaken = true;
    };
    SymbolMatcher matcher(map);
    std::unordered_map<std::string, CNetworkSymbol*> symbolOf;  // by device key
    // Held by pointer so that the symbols stay put while the vector grows; the matcher, symbolOf
    // and ends all keep raw pointers to them.
    std::vector<std::unique_ptr<CNetworkSymbol>> added;
    std::unordered_set<const CNetworkSymbol*> made;
    std::unordered_set<const CNetworkSymbol*> updated;
    for (const ImportedDevice& device : network.Devices()) {
        if (CNetworkSymbol* symbol = matcher.Find(device)) {
            const SymbolProperties merged = PropertiesFor(device, symbol->GetProperties());
            // Compared as a whole, so a device that brings nothing new takes no snapshot and is
            // not counted as updated.
            if (!(merged == symbol->GetProperties())) {
                // A symbol counts once, and one this import makes as added.
                if (!made.count(symbol)) {
                    beforeChange();
                    updated.insert(symbol);
                }
                symbol->SetProperties(merged);
                // Indexes what the symbol just gained, so that a later device of this import that
                // shares, say, its new address finds the same symbol.
                matcher.Add(symbol);
            }
            // Several devices may lead to one symbol. Each device key still gets its entry, since
            // links name their ends by key.
            symbolOf[device.key] = symbol;
            continue;
        }
        // A kind that yields 0 gets the client picture.
        const int picture = DeviceKindFromName(device.kind);
        auto& symbol = added.emplace_back(std::make_unique<CNetworkSymbol>(picture ? picture : SYMBOL_CLIENT));
        symbol->SetTitle(OneLine(device.title));
        symbol->SetProperties(PropertiesFor(device, {}));
        // Lets a later device with the same address, MAC or title join this symbol instead of
        // making a second one. Such a device takes the branch above, where `made` keeps it out of
        // the updated count and away from the snapshot.
        matcher.Add(symbol.get());
        made.insert(symbol.get());
        symbolOf[device.key] = symbol.get();
    }
    // The links there are and those added, by the names they join in either order (once,
    // rather than asking the map for each), so that two devices found to be one symbol link once.
    std::unordered_set<std::string> linked;
    for (int i = 0; i < map.GetLinkCount(); ++i)
        linked.insert(NamePair(map.GetLinkAt(i)->m_from, map.GetLinkAt(i)->m_to));
    std::vector<std::unique_ptr<CNetworkLink>> lines;
    std::vector<std::pair<CNetworkSymbol*, CNetworkSymbol*>> ends;
    for (const ImportedLink& link : network.Links()) {
        // The lookup throws if no device has the key, so a reader must enter both devices of a
        // link before the merge.
        CNetworkSymbol* from = symbolOf.at(link.from);
        CNetworkSymbol* to = symbolOf.at(link.to);
        // Two devices merged into one symbol would give a link to itself, which is dropped. The
        // insert both tests and records the pair: after A to B, a link B to A fails here and makes
        // no second line.
        if (from == to || !linked.insert(NamePair(from->GetName(), to->GetName())).second)
            continue;
        // The end names stay empty until the symbols are in the map; `ends` holds the two symbols
        // at the same index.
        auto line = std::make_unique<CNetworkLink>(CString(), CString(), OneLine(link.label));
        line->m_fromEnd = OneLine(link.fromEnd);
        line->m_toEnd = OneLine(link.toEnd);
        lines.push_back(std::move(line));
        ends.emplace_back(from, to);
    }
    // Comes before the placement, which may enlarge the paper, and before the adding, so the
    // snapshot holds the map without either.
    if (!added.empty() || !lines.empty())
        beforeChange();
    // Plain pointers taken before ownership moves to the map; the moves below leave the entries of
    // `added` empty.
    std::vector<CNetworkSymbol*> newSymbols;
    for (const auto& symbol : added)
        newSymbols.push_back(symbol.get());
    PlaceImportedSymbols(map, newSymbols, ends);
    for (auto& symbol : added)
        map.Add(std::move(symbol));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Names are read after the symbols have joined the map, so a link records the name its end
        // has there.
        lines[i]->m_from = ends[i].first->GetName();
        lines[i]->m_to = ends[i].second->GetName();
        map.AddLink(std::move(lines[i]));
    }
    summary.devicesAdded = newSymbols.size();
    summary.devicesUpdated = updated.size();
    // The pointers have been moved out, but the vector keeps its size, so the count holds.
    summary.linksAdded = lines.size();
    if (snapshotTaken)
        map.SetModified(true);
    return summary;
}
