#include "network/MapFile.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/PropertyRecord.h"
#include "network/UniqueName.h"

namespace {

constexpr std::string_view LINE_END = "\r\n";

// The links, label, ends and property records of a file, in file order, kept until the whole file
// is read: a label may come before its link and a property before its symbol. Each label or ends
// record is a link object holding two names and its labels.
struct ReadLinks {
    std::vector<std::unique_ptr<CNetworkLink>> links;
    std::vector<std::unique_ptr<CNetworkLink>> labels;
    std::vector<std::unique_ptr<CNetworkLink>> ends;
    std::vector<PropertyRecord> properties;
};

// Whether a reader took the line.
bool ReadLine(CNetworkEntityContainer& map, const CString& line, ReadLinks& read)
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
    else if (link->LoadEndsFromRecord(line))
        read.ends.push_back(std::move(link));
    else if (PropertyRecord property; property.Load(line))
        read.properties.push_back(std::move(property));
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
FirstLinks FirstLinksOf(const ReadLinks& read)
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
std::size_t AttachLabels(ReadLinks& read)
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

// Each symbol takes the properties of its name, as they come in the file; the symbols are found
// through the map's name index, each run of lines of one name asking once. Returns how many lines
// found no symbol.
std::size_t AttachProperties(CNetworkEntityContainer& map, std::vector<PropertyRecord>& properties)
{
    struct Found {
        CNetworkSymbol* symbol;
        std::size_t line;
    };
    std::vector<Found> found;
    found.reserve(properties.size());
    const CString* lastName = nullptr;
    CNetworkSymbol* last = nullptr;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (!lastName || *lastName != properties[i].name) {
            lastName = &properties[i].name;
            last = map.FindSymbol(properties[i].name);
        }
        if (last)
            found.push_back({last, i});
    }
    // Together by symbol, each symbol's lines still in file order.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.symbol < b.symbol; });
    for (std::size_t run = 0; run < found.size();) {
        std::vector<SymbolProperties::Entry> pairs;
        std::size_t end = run;
        for (; end < found.size() && found[end].symbol == found[run].symbol; ++end) {
            PropertyRecord& line = properties[found[end].line];
            pairs.emplace_back(std::move(line.key), std::move(line.value));
        }
        found[run].symbol->SetProperties(SymbolProperties::FromPairs(std::move(pairs)));
        run = end;
    }
    return properties.size() - found.size();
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
    PropertyRecord record{symbol->GetName(), {}, {}};
    for (const auto& [key, value] : symbol->GetProperties().Entries()) {
        record.key = key;
        record.value = value;
        AppendMapFileLine(file, record.Save());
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
    map.Reset();
    map.RemoveAllLinks();
    std::size_t taken = 0;
    ReadLinks read;
    for (std::string_view line : SplitMapFileLines(bytes))
        taken += ReadLine(map, CString(line), read) ? 1 : 0;
    taken -= AttachLabels(read);
    for (auto& link : read.links)
        map.AddLink(std::move(link));
    taken -= AttachProperties(map, read.properties);
    MoveUniqueNamesPastMap(map);
    map.SetModified(false);
    return taken;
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
