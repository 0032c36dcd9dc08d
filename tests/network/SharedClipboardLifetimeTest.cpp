// SPDX-License-Identifier: GPL-3.0-or-later
// The symbols of a map live in four kinds of owner: the map, its undo snapshots, the shared
// clipboard and the maps they are pasted into. Each copy must be freed exactly once, also when the
// map they were copied from has closed. A symbol that counts its living instances shows it even
// without the leak checker.

#include <gtest/gtest.h>

#include <memory>

#include "network/CNetworkEditorClipboardHandler.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"

namespace {

class CountedSymbol : public CNetworkSymbol {
public:
    CountedSymbol() : CNetworkSymbol(SYMBOL_HUB) { ++s_living; }
    ~CountedSymbol() override { --s_living; }

    std::unique_ptr<CDiagramEntity> CloneEntity() const override
    {
        auto clone = std::make_unique<CountedSymbol>();
        clone->CopyFrom(this);
        return clone;
    }

    static inline int s_living = 0;
};

CNetworkSymbol* AddCounted(CNetworkEntityContainer& map, double left)
{
    auto symbol = std::make_unique<CountedSymbol>();
    symbol->SetBounds(left, 0, left + 32, 44);
    symbol->Select(true);
    CNetworkSymbol* added = symbol.get();
    map.Add(std::move(symbol));
    return added;
}

}  // namespace

TEST(SharedClipboardLifetime, SymbolsCopiedFromAClosedMapPasteIntoAnotherAndAreFreedOnce)
{
    {
        CNetworkEditorClipboardHandler clipboard;
        auto source = std::make_unique<CNetworkEntityContainer>();
        source->SetClipboardHandler(&clipboard);
        CNetworkSymbol* a = AddCounted(*source, 0);
        AddCounted(*source, 50);
        CNetworkSymbol* c = AddCounted(*source, 100);
        source->AddLink(std::make_unique<CNetworkLink>(a->GetName(), c->GetName()));
        source->Snapshot();
        source->CopySelected();
        source->Snapshot();
        // The two snapshots share one copy of each unchanged symbol.
        EXPECT_EQ(CountedSymbol::s_living, 3 + 3 + 3);

        source.reset();
        EXPECT_EQ(CountedSymbol::s_living, 3) << "only the clipboard's copies are left";
        ASSERT_EQ(clipboard.GetCount(), 3);
        for (const auto& item : clipboard.GetItems())
            EXPECT_EQ(item->GetContainer(), nullptr) << "a held copy still points at the closed map";

        CNetworkEntityContainer target;
        target.SetClipboardHandler(&clipboard);
        target.Snapshot();
        target.Paste();
        target.Paste();
        EXPECT_EQ(CountedSymbol::s_living, 3 + 6);
        EXPECT_EQ(target.GetLinkCount(), 2);
        for (int i = 0; CDiagramEntity* entity = target.GetAt(i); ++i)
            EXPECT_EQ(entity->GetContainer(), &target);

        // Undo drops what was pasted, keeping a copy of it for Redo; the copies on the clipboard
        // stay for the next paste.
        target.Undo();
        EXPECT_EQ(CountedSymbol::s_living, 3 + 6);
        EXPECT_EQ(target.GetLinkCount(), 0);
        target.Paste();
        EXPECT_EQ(CountedSymbol::s_living, 3 + 6 + 3);
        // A new snapshot ends the redo side, and its copies go.
        target.Snapshot();
        EXPECT_EQ(CountedSymbol::s_living, 3 + 3 + 3);
    }
    EXPECT_EQ(CountedSymbol::s_living, 0);
}

TEST(SharedClipboardLifetime, CopyingAgainFreesTheHeldCopiesAndTheirLinks)
{
    CNetworkEditorClipboardHandler clipboard;
    {
        CNetworkEntityContainer map;
        map.SetClipboardHandler(&clipboard);
        CNetworkSymbol* a = AddCounted(map, 0);
        CNetworkSymbol* b = AddCounted(map, 50);
        map.AddLink(std::make_unique<CNetworkLink>(a->GetName(), b->GetName()));
        map.CopySelected();
        EXPECT_EQ(clipboard.GetLinks().size(), 1u);
        map.Copy(a);
        EXPECT_EQ(CountedSymbol::s_living, 2 + 1);
        EXPECT_TRUE(clipboard.GetLinks().empty());
        map.UnselectAll();
        map.CopySelected();
        EXPECT_EQ(CountedSymbol::s_living, 2);
        EXPECT_EQ(clipboard.GetCount(), 0);
    }
    EXPECT_EQ(CountedSymbol::s_living, 0);
}
