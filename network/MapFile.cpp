// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapFile.h"

#include <functional>
#include <unordered_map>
#include <utility>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFileChunks.h"
#include "network/MapFileLines.h"
#include "network/MapFileRead.h"
#include "network/UniqueName.h"

namespace {

constexpr std::string_view LINE_END = "\r\n";

// Whether a reader took the line.
bool ReadLine(CNetworkEntityContainer& map, const CString& line, MapFileLinks& read)
{
    if (map.LoadFromRecord(line))
        return true;
    if (std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromString(line)) {
        map.Add(std::move(symbol));
        return true;
    }
    auto link = std::make_unique<CNetworkLink>();
    if (link->LoadFromRecord(line))
        read.links.push_back(std::move(link));
    else if (link->LoadLabelFromRecord(line))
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

// Each label goes to the first link joining its two names in either direction, a later label of
// the same link replacing an earlier one; a label of no link is dropped. One table of the first
// links keeps this linear in the file. Done before the links join the map, so that the map takes
// them in as they are.
void AttachLabels(MapFileLinks& read)
{
    if (read.labels.empty())
        return;
    std::unordered_map<std::pair<CString, CString>, CNetworkLink*, PairHash> firstLinks;
    for (const auto& link : read.links)
        firstLinks.emplace(std::minmax(link->m_from, link->m_to), link.get());
    for (const auto& label : read.labels) {
        auto it = firstLinks.find(std::minmax(label->m_from, label->m_to));
        if (it != firstLinks.end())
            it->second->m_label = label->m_label;
    }
}

void MoveUniqueNamesPastMap(const CNetworkEntityContainer& map)
{
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        MoveUniqueNamePast(entity->GetName());
    // A dangling link end must not be met by a new symbol either.
    for (const auto& link : map.GetLinks()) {
        MoveUniqueNamePast(link->m_from);
        MoveUniqueNamePast(link->m_to);
    }
}

}

CString FormatMapFile(const CNetworkEntityContainer& map)
{
    CString file;
    AppendMapFileLine(file, map.SaveToRecord());
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        AppendMapFileLine(file, entity->SaveToRecord());
    std::vector<const CNetworkLink*> links;
    links.reserve(map.GetLinks().size());
    for (const auto& link : map.GetLinks())
        links.push_back(link.get());
    AppendLinkLines(file, links);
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
                       [&](std::string_view line) { taken += ReadLine(map, CString(line), read) ? 1 : 0; });
    FinishMapFileRead(map, read);
    return taken;
}

void FinishMapFileRead(CNetworkEntityContainer& map, MapFileLinks& read)
{
    AttachLabels(read);
    for (auto& link : read.links)
        map.AddLink(std::move(link));
    MoveUniqueNamesPastMap(map);
    map.SetModified(false);
}

std::vector<std::string_view> SplitMapFileLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    ForEachMapFileLine(bytes, MapFileLineEnd(bytes), [&](std::string_view line) { lines.push_back(line); });
    return lines;
}
