// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapFileProperties.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NameTable.h"
#include "network/UniqueName.h"

// Gathers property lines into runs of one name while a file is read, joins the runs of parts read
// separately, and at the end hands the pairs to the map's symbols. Add and Append keep the file
// order and count each line in m_lines. AttachTo moves the pairs out of the runs, so it comes
// last, after all lines are in; it tries AttachInOrder first and turns to a table of names when
// that declines.
void MapFileProperties::Add(PropertyRecord&& line)
{
    if (m_runs.empty() || m_runs.back().name != line.name) {
        m_runs.push_back({std::move(line.name), {}});
        // The usual few properties of a symbol fit without growing.
        m_runs.back().pairs.reserve(kUsualPairs);
    }
    m_runs.back().pairs.emplace_back(std::move(line.key), std::move(line.value));
    ++m_lines;
}

void MapFileProperties::Append(MapFileProperties&& later)
{
    auto run = later.m_runs.begin();
    // A run cut by the end of a part continues in the next.
    if (run != later.m_runs.end() && !m_runs.empty() && m_runs.back().name == run->name) {
        // Left as two runs, the repeated name would break the strict rise AttachInOrder asks for
        // and send the file to the table. A, B here and B, C in later become A, B, C.
        std::move(run->pairs.begin(), run->pairs.end(), std::back_inserter(m_runs.back().pairs));
        ++run;
    }
    std::move(run, later.m_runs.end(), std::back_inserter(m_runs));
    m_lines += later.m_lines;
    later.m_runs.clear();
    later.m_lines = 0;
}

std::size_t MapFileProperties::AttachTo(CNetworkEntityContainer& map)
{
    if (m_runs.empty())
        return 0;
    // AttachInOrder declines before it moves any pairs, so the table walk below still finds the
    // runs whole.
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
            // The name's former last run now points to this one. Runs A, B, A give firstRun {0,
            // 1}, lastRun {2, 1} and nextRun[0] = 2.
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
        // Clearing the entry marks the name as served: a symbol of the same name earlier in
        // drawing order, met later in this walk, gets nothing.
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

std::optional<std::size_t> MapFileProperties::AttachInOrder(CNetworkEntityContainer& map)
{
    // Equal numbers fail as well, so a name that comes twice, among the runs or among the symbols,
    // ends the attempt.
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
    // With symbols 3, 5, 9 and runs 4, 5: symbol 3 is passed over, run 4 is given up since the
    // symbols left are all larger, then 5 meets 5. Only the pairs of run 5 count as attached.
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
