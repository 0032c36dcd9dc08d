// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"

// Adds a server symbol at the given bounds and returns it (the map owns it).
inline CNetworkSymbol* AddSymbol(CNetworkEntityContainer& map, double left, double top, bool selected = false)
{
    auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
    symbol->SetBounds(left, top, left + 32, top + 44);
    symbol->Select(selected);
    CNetworkSymbol* added = symbol.get();
    map.Add(std::move(symbol));
    return added;
}

// "from-to" of every link, in list order.
inline std::vector<CString> LinkNames(const NetworkLinkList& links)
{
    std::vector<CString> names;
    for (const auto& link : links)
        names.push_back(link->m_from + "-" + link->m_to);
    return names;
}
