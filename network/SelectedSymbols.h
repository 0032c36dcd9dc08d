// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"

class CNetworkEntityContainer;
class CNetworkSymbol;

// What the selected symbols of a map have in common, and the edits of the properties panel on
// all of them at once. Each edit that changes anything is one undo step and marks the map
// modified; one that would change nothing does neither.
class SelectedSymbols {
public:
    // A value the symbols share, or none when they differ (mixed).
    struct Shared {
        CString value;
        bool mixed = false;
        bool operator==(const Shared&) const = default;
    };

    explicit SelectedSymbols(CNetworkEntityContainer& map);

    const std::vector<CNetworkSymbol*>& Symbols() const { return m_symbols; }
    bool IsEmpty() const { return m_symbols.empty(); }
    Shared Title() const;
    // The picture number the symbols share; 0 when they differ.
    int Kind() const;
    // Every key any of them has, in the order the first symbol that has it holds it; a symbol
    // without the key counts as holding "".
    std::vector<std::pair<CString, Shared>> Properties() const;

    bool SetTitle(const CString& title);
    bool SetKind(int picture);
    // Gives every symbol the key with the value, a new key going last.
    bool SetProperty(const CString& key, const CString& value);
    // The key takes the new name with its value; where a symbol has the new key too, the one
    // left stands at the earlier of the two places.
    bool RenameProperty(const CString& key, const CString& newKey);
    bool RemoveProperty(const CString& key);

private:
    // Snapshots once, then changes each symbol that differs; false when none does.
    template <class Differs, class Change>
    bool Edit(Differs differs, Change change);

    CNetworkEntityContainer& m_map;
    std::vector<CNetworkSymbol*> m_symbols;
};
