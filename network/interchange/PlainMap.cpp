// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/interchange/PlainMap.h"

#include <memory>
#include <unordered_map>

#include "model/RecordText.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/UniqueName.h"

namespace {

// What a map file would give back for the value: six decimals.
double AsRecorded(double value) { return ParseRecordDouble(FormatRecordDouble(value)); }

}

// The loop relies on GetAt giving null past the last entity. The bounds are taken as the symbols
// report them; AsRecorded comes in only with BuildInto.
PlainMap PlainMap::Of(const CNetworkEntityContainer& map)
{
    PlainMap plain;
    plain.paper = map.GetPaperSize();
    plain.symbols.reserve(static_cast<std::size_t>(map.GetSize()));
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i) {
        // Other entities fail the cast and are passed over, so an index in plain.symbols is not an
        // index in the container: after a symbol and another object, the next symbol is 2 there
        // and 1 here.
        const auto* symbol = dynamic_cast<const CNetworkSymbol*>(entity);
        if (!symbol)
            continue;
        // The values follow the order in which PlainSymbol declares its members. The four bounds
        // share a type, as do group and picture, so a swapped pair would still compile.
        plain.symbols.push_back({symbol->GetName(), symbol->GetLeft(), symbol->GetTop(), symbol->GetRight(),
                                 symbol->GetBottom(), symbol->GetTitle(), symbol->GetGroup(), symbol->GetSymbol(),
                                 symbol->GetProperties().Entries()});
    }
    plain.links.reserve(map.GetLinks().size());
    for (const auto& link : map.GetLinks())
        plain.links.push_back({link->m_from, link->m_to, link->m_label, link->m_fromEnd, link->m_toEnd});
    return plain;
}

void PlainMap::BuildInto(CNetworkEntityContainer& map) const
{
    map.Reset();
    map.RemoveAllLinks();
    map.SetPaperSize(paper);
    for (const PlainSymbol& plain : symbols) {
        auto symbol = std::make_unique<CNetworkSymbol>(plain.picture);
        // The bounds first, so that the symbol's limits apply to them, as when a record is read.
        symbol->SetBounds(AsRecorded(plain.left), AsRecorded(plain.top), AsRecorded(plain.right),
                          AsRecorded(plain.bottom));
        symbol->SetTitle(plain.title);
        symbol->SetName(plain.name);
        symbol->SetGroup(plain.group);
        symbol->SetProperties(SymbolProperties::FromPairs(plain.properties));
        MoveUniqueNamePast(plain.name);
        map.Add(std::move(symbol));
    }
    for (const PlainLink& plain : links) {
        // A link may name an end that no symbol has, so its names count too; otherwise a new
        // symbol could later be given such a name and the link would attach to it.
        MoveUniqueNamePast(plain.from);
        MoveUniqueNamePast(plain.to);
        auto link = std::make_unique<CNetworkLink>(plain.from, plain.to, plain.label);
        link->m_fromEnd = plain.fromEnd;
        link->m_toEnd = plain.toEnd;
        map.AddLink(std::move(link));
    }
    // Comes last, so that nothing done above leaves the flag set.
    map.SetModified(false);
}

std::vector<std::pair<int, int>> PlainMap::LinkEndIndices() const
{
    std::unordered_map<CString, int> last;
    last.reserve(symbols.size());
    // A later symbol overwrites an earlier one of the same name: for the names A, B, A the entry
    // for A ends as 2.
    for (std::size_t i = 0; i < symbols.size(); ++i)
        last[symbols[i].name] = static_cast<int>(i);
    auto find = [&](const CString& name) {
        auto it = last.find(name);
        return it == last.end() ? -1 : it->second;
    };
    std::vector<std::pair<int, int>> ends;
    ends.reserve(links.size());
    // A link with unknown ends gets its pair too, which keeps ends[i] in step with links[i], as
    // FormatGraphml expects.
    for (const PlainLink& link : links)
        ends.emplace_back(find(link.from), find(link.to));
    return ends;
}
