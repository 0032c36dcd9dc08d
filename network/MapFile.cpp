#include "network/MapFile.h"

#include <functional>
#include <unordered_map>
#include <utility>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/UniqueName.h"

namespace {

constexpr std::string_view LINE_END = "\r\n";

// Label records in file order; each is a link object holding the two names and the label.
using LabelList = std::vector<std::unique_ptr<CNetworkLink>>;

void ReadLine(CNetworkEntityContainer& map, const CString& line, LabelList& labels)
{
    if (map.LoadFromRecord(line))
        return;
    if (std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromString(line)) {
        map.Add(std::move(symbol));
        return;
    }
    auto link = std::make_unique<CNetworkLink>();
    if (link->LoadFromRecord(line))
        map.AddLink(std::move(link));
    else if (link->LoadLabelFromRecord(line))
        labels.push_back(std::move(link));
}

struct PairHash {
    std::size_t operator()(const std::pair<CString, CString>& names) const
    {
        const std::hash<CString> hash;
        return hash(names.first) ^ (hash(names.second) * 31);
    }
};

// Once the whole file is read, each label goes to the first link joining its two names in either
// direction, a later label of the same link replacing an earlier one; a label of no link is
// dropped. One table of the first links keeps this linear in the file.
void AttachLabels(CNetworkEntityContainer& map, const LabelList& labels)
{
    if (labels.empty())
        return;
    std::unordered_map<std::pair<CString, CString>, CNetworkLink*, PairHash> firstLinks;
    for (const auto& link : map.GetLinks())
        firstLinks.emplace(std::minmax(link->m_from, link->m_to), link.get());
    for (const auto& label : labels) {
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
    CString file = map.SaveToRecord();
    file += LINE_END;
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i) {
        file += entity->SaveToRecord();
        file += LINE_END;
    }
    for (const auto& link : map.GetLinks()) {
        file += link->SaveToRecord();
        file += LINE_END;
    }
    for (const auto& link : map.GetLinks()) {
        if (link->m_label.empty())
            continue;
        file += link->SaveLabelToRecord();
        file += LINE_END;
    }
    return file;
}

CString WriteMapFile(CNetworkEntityContainer& map)
{
    CString file = FormatMapFile(map);
    map.SetModified(false);
    return file;
}

void ReadMapFile(CNetworkEntityContainer& map, std::string_view bytes)
{
    map.Reset();
    map.RemoveAllLinks();
    LabelList labels;
    for (std::string_view line : SplitMapFileLines(bytes))
        ReadLine(map, CString(line), labels);
    AttachLabels(map, labels);
    MoveUniqueNamesPastMap(map);
    map.SetModified(false);
}

std::vector<std::string_view> SplitMapFileLines(std::string_view bytes)
{
    const char end = bytes.find('\n') != std::string_view::npos ? '\n' : '\r';
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t at = bytes.find(end);
        std::string_view line = bytes.substr(0, at);
        bytes.remove_prefix(at == std::string_view::npos ? bytes.size() : at + 1);
        if (end == '\n' && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}
