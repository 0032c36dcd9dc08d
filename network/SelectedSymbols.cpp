// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SelectedSymbols.h"

#include <algorithm>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"

namespace {

// Reads what the selected symbols have in common and applies one edit to all of them. The
// constructor picks the symbols out of the map's selection once, so a later change of selection is
// not seen, and the pointers are usable only while those symbols live. Titles and property values
// are compared with the first symbol's through SharedOf, which gives an empty, unmixed value for
// no symbols. The setters hand Edit a test for symbols that would change and a function that
// changes them.
template <class Value>
SelectedSymbols::Shared SharedOf(const std::vector<CNetworkSymbol*>& symbols, Value value)
{
    if (symbols.empty())
        return {};
    const CString first = value(*symbols.front());
    const bool same = std::all_of(symbols.begin(), symbols.end(), [&](const CNetworkSymbol* s) { return value(*s) == first; });
    return same ? SelectedSymbols::Shared{first, false} : SelectedSymbols::Shared{CString(), true};
}

}

SelectedSymbols::SelectedSymbols(CNetworkEntityContainer& map) : m_map(map)
{
    // Selected entities of other types are passed over, so the list can be empty although
    // something is selected.
    for (CDiagramEntity* entity : map.GetSelectedObjects())
        if (auto* symbol = dynamic_cast<CNetworkSymbol*>(entity))
            m_symbols.push_back(symbol);
}

SelectedSymbols::Shared SelectedSymbols::Title() const
{
    return SharedOf(m_symbols, [](const CNetworkSymbol& s) { return s.GetTitle(); });
}

// No symbols give 0 as well, so a caller that must tell this from a mixed selection asks IsEmpty.
int SelectedSymbols::Kind() const
{
    if (m_symbols.empty())
        return 0;
    const int first = m_symbols.front()->GetSymbol();
    const bool same = std::all_of(m_symbols.begin(), m_symbols.end(), [&](const CNetworkSymbol* s) { return s->GetSymbol() == first; });
    return same ? first : 0;
}

std::vector<std::pair<CString, SelectedSymbols::Shared>> SelectedSymbols::Properties() const
{
    // Keys are gathered symbol by symbol: one holding a and b followed by one holding c and a
    // gives the rows a, b, c.
    std::vector<CString> keys;
    for (const CNetworkSymbol* symbol : m_symbols)
        for (const auto& [key, value] : symbol->GetProperties().Entries())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
    std::vector<std::pair<CString, Shared>> rows;
    for (const CString& key : keys)
        rows.emplace_back(key, SharedOf(m_symbols, [&](const CNetworkSymbol& s) { return s.GetProperty(key); }));
    return rows;
}

template <class Differs, class Change>
bool SelectedSymbols::Edit(Differs differs, Change change)
{
    // Tested before the snapshot, so that an edit without effect leaves no undo step. An empty
    // selection ends here too, since none_of holds for an empty list.
    if (std::none_of(m_symbols.begin(), m_symbols.end(), [&](const CNetworkSymbol* s) { return differs(*s); }))
        return false;
    // The snapshot copies the symbols; the map keeps these.
    m_map.Snapshot();
    for (CNetworkSymbol* symbol : m_symbols)
        if (differs(*symbol))
            change(*symbol);
    m_map.SetModified(true);
    return true;
}

bool SelectedSymbols::SetTitle(const CString& title)
{
    return Edit([&](const CNetworkSymbol& s) { return s.GetTitle() != title; },
                [&](CNetworkSymbol& s) { s.SetTitle(title); });
}

bool SelectedSymbols::SetKind(int picture)
{
    return Edit([&](const CNetworkSymbol& s) { return s.GetSymbol() != picture; },
                [&](CNetworkSymbol& s) { s.SetSymbol(picture); });
}

bool SelectedSymbols::SetProperty(const CString& key, const CString& value)
{
    return Edit([&](const CNetworkSymbol& s) {
                    // Find tells a missing key from one held with an empty value, so setting "" on
                    // a symbol without the key still counts as a change and adds it.
                    const CString* held = s.GetProperties().Find(key);
                    return !held || *held != value;
                },
                [&](CNetworkSymbol& s) { s.SetProperty(key, value); });
}

bool SelectedSymbols::RenameProperty(const CString& key, const CString& newKey)
{
    // With equal names, every symbol that has the key would pass the test below and cost an undo
    // step for nothing.
    if (key == newKey)
        return false;
    return Edit([&](const CNetworkSymbol& s) { return s.GetProperties().Find(key) != nullptr; },
                [&](CNetworkSymbol& s) {
                    // The list is built anew to keep the order. From a=1, b=2, c=3, renaming c to
                    // a sets a=3 at the first place, then b=2, and the old c finds a already
                    // there: a=3, b=2. Renaming a to c gives c=1, b=2.
                    SymbolProperties renamed;
                    const CString value = s.GetProperty(key);
                    for (const auto& [held, heldValue] : s.GetProperties().Entries()) {
                        if (held == key)
                            renamed.Set(newKey, value);
                        else
                            renamed.Set(held, held == newKey ? value : heldValue);
                    }
                    s.SetProperties(std::move(renamed));
                });
}

bool SelectedSymbols::RemoveProperty(const CString& key)
{
    // Symbols without the key are left alone, and when none has it no undo step is made.
    return Edit([&](const CNetworkSymbol& s) { return s.GetProperties().Find(key) != nullptr; },
                [&](CNetworkSymbol& s) { s.RemoveProperty(key); });
}
