// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "network/layout/LayoutInput.h"
#include "platform/CString.h"

class CDiagramEntity;
class CNetworkEntityContainer;
class CNetworkSymbol;

// A layout of a network map: what it works on, taken from the map as a plain input that any
// thread may lay out, and the result put back as one undo step. It works on the selected
// symbols, or on every symbol when none is selected; everything else stays and is kept clear of.
class MapLayout {
public:
    // How wide a symbol's title is drawn, in paper units.
    using TitleWidth = std::function<double(const CString& title)>;

    // Which symbols an import has just added.
    using IsNew = std::function<bool(const CNetworkSymbol& symbol)>;

    MapLayout(const CNetworkEntityContainer& map, bool onlyNew, const TitleWidth& titleWidth);
    // "Only new symbols" for the symbols an import adds: they alone move, whatever is selected
    // or what else no layout has placed yet, so that an import never moves a symbol it found.
    MapLayout(const CNetworkEntityContainer& map, const IsNew& isNew, const TitleWidth& titleWidth);

    const LayoutInput& Input() const { return *m_input; }
    // The input, to share with a thread that lays it out.
    std::shared_ptr<const LayoutInput> SharedInput() const { return m_input; }
    // Whether a layout can move anything: two or more symbols to lay out.
    bool CanMove() const;
    enum class Applied {
        Moved,
        // The result moves nothing: nothing changed, no undo step.
        Unchanged,
        // The map is no longer the one the input was taken from: nothing changed.
        Stale,
    };
    // Whether the move is an undo step of its own or part of the one the caller has taken.
    enum class UndoStep { Own, Current };
    // Moves the symbols to the result's places (after one snapshot of its own), grows the paper
    // to hold them and marks the map modified.
    Applied Apply(CNetworkEntityContainer& map, const LayoutResult& result, UndoStep step = UndoStep::Own) const;

private:
    // Whether an object stays where it is, and whether a symbol has been placed.
    using Stays = std::function<bool(const CDiagramEntity& object)>;
    using Placed = std::function<bool(const CNetworkSymbol& symbol)>;

    MapLayout(const CNetworkEntityContainer& map, bool onlyNew, const Stays& stays, const Placed& placed,
              const TitleWidth& titleWidth);

    std::shared_ptr<const LayoutInput> m_input;
    std::uint64_t m_listRevision;
};
