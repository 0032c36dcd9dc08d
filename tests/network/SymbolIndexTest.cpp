// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "tests/network/IndexOracle.h"

namespace {

TEST(SymbolIndex, FindsWhatTheWalkOverTheObjectsFinds)
{
    // A fixed seed gives the same names in every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, 499);
    CNetworkEntityContainer map;
    // Many repeated names, some on plain objects, some long, empty included.
    for (int i = 0; i < 2000; ++i) {
        std::unique_ptr<CDiagramEntity> object;
        if (i % 7 == 0)
            object = std::make_unique<CDiagramEntity>();
        else
            object = std::make_unique<CNetworkSymbol>(SYMBOL_HUB);
        // 2000 draws from 500 numbers repeat each about four times. 0 gives the empty name,
        // multiples of 5 the long form, the rest bare digits.
        const int n = pick(random);
        object->SetName(n == 0 ? CString() : n % 5 == 0 ? "a rather long name number " + std::to_string(n)
                                                        : std::to_string(n));
        map.Add(std::move(object));
    }
    CNetworkEditor editor;
    editor.AttachContainer(&map);
    // Both forms are looked up for each number although at most one was given out, and numbers
    // from 500 were never drawn, so many lookups must find nothing.
    for (int n = 0; n < 520; ++n) {
        for (const CString& name : {std::to_string(n), "a rather long name number " + std::to_string(n)})
            EXPECT_EQ(editor.FindSymbol(name), IndexOracle::WalkFor(map, name)) << "name '" << name << "'";
    }
    EXPECT_EQ(editor.FindSymbol(""), IndexOracle::WalkFor(map, ""));
}

}
