// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapFile.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFileChunks.h"
#include "network/MapFileLines.h"
#include "network/MapFileRead.h"
#include "network/PropertyRecord.h"
#include "network/TaggedRecord.h"
#include "network/UniqueName.h"

namespace {

constexpr std::string_view LINE_END = "\r\n";

// Whether a reader took the line. Lines of the kinds older readers skip go straight to their
// reader: no other takes them, and a map may hold hundreds of thousands.
bool ReadLine(CNetworkEntityContainer& map, std::string_view line, MapFileLinks& read)
{
    const std::string_view tag = RecordTag(line);
    if (tag == "network_symbol_property") {
        PropertyRecord property;
        if (!property.LoadData(RecordData(line)))
            return false;
        read.properties.Add(std::move(property));
        return true;
    }
    if (tag == "network_link_ends") {
        auto ends = std::make_unique<CNetworkLink>();
        if (!ends->LoadEndsFromRecord(line))
            return false;
        read.ends.push_back(std::move(ends));
        return true;
    }
    const CString record(line);
    if (map.LoadFromRecord(record))
        return true;
    if (std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromString(record)) {
        map.Add(std::move(symbol));
        return true;
    }
    auto link = std::make_unique<CNetworkLink>();
    if (link->LoadFromRecord(record))
        read.links.push_back(std::move(link));
    else if (link->LoadLabelFromRecord(record))
        read.labels.push_back(std::move(link));
    else
        return false;
    return true;
}

struct PairHash {
    std::size_t operator()(const std::pair<CString, CString>& names) const
    {
        const std::hash<CString> hash;
        return hash(names.first) ^ (hash(names.second) * 31);
    }
};

using FirstLinks = std::unordered_map<std::pair<CString, CString>, CNetworkLink*, PairHash>;

// The first link of each pair of names, in either direction. One table keeps attaching linear in
// the file.
FirstLinks FirstLinksOf(const MapFileLinks& read)
{
    FirstLinks first;
    for (const auto& link : read.links)
        first.emplace(std::minmax(link->m_from, link->m_to), link.get());
    return first;
}

CNetworkLink* FirstLinkJoining(const FirstLinks& first, const CNetworkLink& names)
{
    auto it = first.find(std::minmax(names.m_from, names.m_to));
    return it == first.end() ? nullptr : it->second;
}

// Each label and each pair of end labels goes to the first link joining its two names, a later
// line of the same link replacing an earlier one; a line of no link is dropped. Done before the
// links join the map, so that the map takes them in as they are. Returns how many end label
// lines found no link.
std::size_t AttachLabels(MapFileLinks& read)
{
    if (read.labels.empty() && read.ends.empty())
        return 0;
    const FirstLinks first = FirstLinksOf(read);
    for (const auto& label : read.labels)
        if (CNetworkLink* link = FirstLinkJoining(first, *label))
            link->m_label = label->m_label;
    std::size_t dropped = 0;
    for (const auto& ends : read.ends) {
        CNetworkLink* link = FirstLinkJoining(first, *ends);
        if (!link) {
            ++dropped;
            continue;
        }
        // Each end label belongs to the symbol the line names it after.
        const bool swapped = ends->m_from != link->m_from;
        link->m_fromEnd = swapped ? ends->m_toEnd : ends->m_fromEnd;
        link->m_toEnd = swapped ? ends->m_fromEnd : ends->m_toEnd;
    }
    return dropped;
}

// About the bytes of the file, a little more rather than less: a large file then grows in place
// instead of being copied again and again as it doubles.
std::size_t EstimatedSize(const CNetworkEntityContainer& map)
{
    constexpr std::size_t kPerObject = 96;
    constexpr std::size_t kPerLink = 32;
    constexpr std::size_t kPerProperty = 40;
    std::size_t bytes = kPerLink * map.GetLinks().size();
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i) {
        bytes += kPerObject;
        if (const auto* symbol = dynamic_cast<const CNetworkSymbol*>(entity))
            for (const auto& [key, value] : symbol->GetProperties().Entries())
                bytes += kPerProperty + key.size() + value.size() * 3 / 2;
    }
    return bytes;
}

// A dangling link end must not be met by a new symbol either, so the links' ends count too.
std::int64_t LargestNameRead(const CNetworkEntityContainer& map, const MapFileLinks& read)
{
    std::int64_t largest = -1;
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        largest = std::max(largest, PassedNameNumber(entity->GetName()));
    for (const auto& link : read.links)
        largest = std::max({largest, PassedNameNumber(link->m_from), PassedNameNumber(link->m_to)});
    return largest;
}

}

CString FormatMapFile(const CNetworkEntityContainer& map)
{
    CString file;
    file.reserve(EstimatedSize(map));
    AppendMapFileLine(file, map.SaveToRecord());
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        AppendMapFileLine(file, entity->SaveToRecord());
    std::vector<const CNetworkLink*> links;
    links.reserve(map.GetLinks().size());
    for (const auto& link : map.GetLinks())
        links.push_back(link.get());
    AppendLinkLines(file, links);
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        AppendPropertyLines(file, *entity);
    AppendLinkEndLines(file, links);
    return file;
}

void AppendLinkLines(CString& file, const std::vector<const CNetworkLink*>& links)
{
    for (const CNetworkLink* link : links)
        AppendMapFileLine(file, link->SaveToRecord());
    for (const CNetworkLink* link : links)
        if (!link->m_label.empty())
            AppendMapFileLine(file, link->SaveLabelToRecord());
}

void AppendPropertyLines(CString& file, const CDiagramEntity& object)
{
    const auto* symbol = dynamic_cast<const CNetworkSymbol*>(&object);
    if (!symbol || symbol->GetProperties().IsEmpty())
        return;
    const CString name = symbol->GetName();
    for (const auto& [key, value] : symbol->GetProperties().Entries()) {
        AppendPropertyRecord(file, name, key, value);
        file += LINE_END;
    }
}

void AppendLinkEndLines(CString& file, const std::vector<const CNetworkLink*>& links)
{
    for (const CNetworkLink* link : links)
        if (link->HasEndLabels())
            AppendMapFileLine(file, link->SaveEndsToRecord());
}

void AppendMapFileLine(CString& file, std::string_view record)
{
    file += record;
    file += LINE_END;
}

CString WriteMapFile(CNetworkEntityContainer& map)
{
    CString file = FormatMapFile(map);
    map.SetModified(false);
    return file;
}

std::size_t ReadMapFile(CNetworkEntityContainer& map, std::string_view bytes)
{
    if (bytes.size() >= kMapFileChunkBytes)
        return ReadMapFileInChunks(map, bytes, kMapFileChunkBytes, MapFileReadingThreads());
    return ReadMapFileOnOneThread(map, bytes);
}

std::size_t ReadMapFileOnOneThread(CNetworkEntityContainer& map, std::string_view bytes)
{
    map.Reset();
    map.RemoveAllLinks();
    std::size_t taken = 0;
    MapFileLinks read;
    ForEachMapFileLine(bytes, MapFileLineEnd(bytes),
                       [&](std::string_view line) { taken += ReadLine(map, line, read) ? 1 : 0; });
    return taken - FinishMapFileRead(map, read, LargestNameRead(map, read));
}

std::size_t FinishMapFileRead(CNetworkEntityContainer& map, MapFileLinks& read, std::int64_t largestName)
{
    std::size_t dropped = AttachLabels(read);
    for (auto& link : read.links)
        map.AddLink(std::move(link));
    dropped += read.properties.AttachTo(map);
    MoveUniqueNamePastNumber(largestName);
    map.SetModified(false);
    return dropped;
}

std::vector<std::string_view> SplitMapFileLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    ForEachMapFileLine(bytes, MapFileLineEnd(bytes), [&](std::string_view line) { lines.push_back(line); });
    return lines;
}
