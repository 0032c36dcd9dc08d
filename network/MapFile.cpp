// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapFile.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NameTable.h"
#include "network/PropertyRecord.h"
#include "network/TaggedRecord.h"
#include "network/UniqueName.h"

namespace {

constexpr std::string_view LINE_END = "\r\n";

// The property lines of a file, kept until the whole file is read: a property may come before its
// symbol. Lines of one name one after the other make one run.
class ReadProperties {
public:
    void Add(PropertyRecord&& line)
    {
        if (m_runs.empty() || m_runs.back().name != line.name) {
            m_runs.push_back({std::move(line.name), {}});
            // The usual few properties of a symbol fit without growing.
            m_runs.back().pairs.reserve(kUsualPairs);
        }
        m_runs.back().pairs.emplace_back(std::move(line.key), std::move(line.value));
        ++m_lines;
    }

    // The runs of each name go, in file order, to the last symbol of that name in drawing order.
    // One table of the names and one walk over the symbols, from the last: the map's name index
    // is not built for this, nor told of symbols that change before it is first asked. Returns
    // how many lines found no symbol.
    std::size_t AttachTo(CNetworkEntityContainer& map)
    {
        if (m_runs.empty())
            return 0;
        if (std::optional<std::size_t> attached = AttachInOrder(map))
            return m_lines - *attached;
        // Each name's first and last run, by the number of the name, and after each run the next
        // of its name.
        NameTable names;
        names.Clear(m_runs.size());
        std::vector<std::size_t> firstRun;
        std::vector<std::size_t> lastRun;
        std::vector<std::size_t> nextRun(m_runs.size(), kNone);
        for (std::size_t i = 0; i < m_runs.size(); ++i) {
            const std::uint32_t name = names.Enter(m_runs[i].name);
            if (name == firstRun.size()) {
                firstRun.push_back(i);
                lastRun.push_back(i);
            } else {
                nextRun[std::exchange(lastRun[name], i)] = i;
            }
        }
        std::size_t attached = 0;
        std::size_t namesLeft = firstRun.size();
        for (int i = map.GetSize(); i-- > 0 && namesLeft > 0;) {
            auto* symbol = dynamic_cast<CNetworkSymbol*>(map.GetAt(i));
            const std::uint32_t name = symbol ? names.Find(symbol->GetName()) : NameTable::kNone;
            if (name == NameTable::kNone || firstRun[name] == kNone)
                continue;
            std::size_t run = std::exchange(firstRun[name], kNone);
            --namesLeft;
            std::vector<SymbolProperties::Entry> pairs = std::move(m_runs[run].pairs);
            for (run = nextRun[run]; run != kNone; run = nextRun[run])
                std::move(m_runs[run].pairs.begin(), m_runs[run].pairs.end(), std::back_inserter(pairs));
            attached += pairs.size();
            symbol->SetProperties(SymbolProperties::FromPairs(std::move(pairs)));
        }
        return m_lines - attached;
    }

private:
    // A file as the program writes it: the symbols' names are the counter's numbers rising in
    // drawing order, and the runs' names rise too, so each run names at most one symbol, found by
    // walking both lists together without a table. Returns how many lines found their symbol;
    // none, with nothing attached, for any other file.
    std::optional<std::size_t> AttachInOrder(CNetworkEntityContainer& map)
    {
        auto rising = [](std::vector<std::int64_t>& numbers, const CString& name) {
            const std::optional<std::int64_t> number = UniqueNameNumber(name);
            if (!number || (!numbers.empty() && *number <= numbers.back()))
                return false;
            numbers.push_back(*number);
            return true;
        };
        std::vector<std::int64_t> runNumbers;
        runNumbers.reserve(m_runs.size());
        for (const Run& run : m_runs)
            if (!rising(runNumbers, run.name))
                return std::nullopt;
        std::vector<std::int64_t> symbolNumbers;
        std::vector<CNetworkSymbol*> symbols;
        symbols.reserve(static_cast<std::size_t>(map.GetSize()));
        for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i) {
            auto* symbol = dynamic_cast<CNetworkSymbol*>(entity);
            if (!symbol || !rising(symbolNumbers, symbol->GetName()))
                return std::nullopt;
            symbols.push_back(symbol);
        }
        std::size_t attached = 0;
        for (std::size_t run = 0, at = 0; run < m_runs.size() && at < symbols.size();) {
            if (symbolNumbers[at] < runNumbers[run]) {
                ++at;
            } else if (symbolNumbers[at] > runNumbers[run]) {
                ++run;
            } else {
                attached += m_runs[run].pairs.size();
                symbols[at++]->SetProperties(SymbolProperties::FromPairs(std::move(m_runs[run++].pairs)));
            }
        }
        return attached;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kUsualPairs = 4;
    struct Run {
        CString name;
        std::vector<SymbolProperties::Entry> pairs;
    };
    std::vector<Run> m_runs;
    std::size_t m_lines = 0;
};

// The links, label, ends and property records of a file, in file order, kept until the whole file
// is read: a label may come before its link and a property before its symbol. Each label or ends
// record is a link object holding two names and its labels.
struct ReadLinks {
    std::vector<std::unique_ptr<CNetworkLink>> links;
    std::vector<std::unique_ptr<CNetworkLink>> labels;
    std::vector<std::unique_ptr<CNetworkLink>> ends;
    ReadProperties properties;
};

// Whether a reader took the line. Lines of the kinds older readers skip go straight to their
// reader: no other takes them, and a map may hold hundreds of thousands.
bool ReadLine(CNetworkEntityContainer& map, std::string_view line, ReadLinks& read)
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
    map.Reset();
    map.RemoveAllLinks();
    std::size_t taken = 0;
    ReadLinks read;
    for (std::string_view line : SplitMapFileLines(bytes))
        taken += ReadLine(map, line, read) ? 1 : 0;
    taken -= AttachLabels(read);
    for (auto& link : read.links)
        map.AddLink(std::move(link));
    taken -= read.properties.AttachTo(map);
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
        // A file whose ends were mixed up (one CR alone among CR LFs) would otherwise join the two
        // records around that CR into one line that no reader takes. A CR at the very end is
        // white space the readers trim.
        if (end == '\n') {
            for (std::size_t cr = line.find(";\r"); cr != std::string_view::npos && cr + 2 < line.size(); cr = line.find(";\r")) {
                lines.push_back(line.substr(0, cr + 1));
                line.remove_prefix(cr + 2);
            }
        }
        lines.push_back(line);
    }
    return lines;
}
