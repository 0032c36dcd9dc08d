// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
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

// Reads the file into a map, which then must show what contents() gives as expected, count as
// unmodified and save as `saved`; what it saved must read back to the same contents and save to
// the same bytes. Returns how many lines the first reading took.
template <class Contents, class Expected>
std::size_t ExpectReadAndSavedTwice(const CString& file, Contents contents, const Expected& expected, const CString& saved)
{
    CNetworkEntityContainer map;
    const std::size_t taken = ReadMapFile(map, file);
    EXPECT_EQ(contents(map), expected);
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(FormatMapFile(map), saved);

    CNetworkEntityContainer again;
    ReadMapFile(again, saved);
    EXPECT_EQ(FormatMapFile(again), saved);
    EXPECT_EQ(contents(again), expected);
    return taken;
}
