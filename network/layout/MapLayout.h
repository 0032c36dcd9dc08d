// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "network/layout/LayoutInput.h"
#include "platform/CString.h"

class CNetworkEntityContainer;

// A layout of a network map: what it works on, taken from the map as a plain input that any
// thread may lay out, and the result put back as one undo step. It works on the selected
// symbols, or on every symbol when none is selected; everything else stays and is kept clear of.
class MapLayout {
public:
    // How wide a symbol's title is drawn, in paper units.
    using TitleWidth = std::function<double(const CString& title)>;

    MapLayout(const CNetworkEntityContainer& map, bool onlyNew, const TitleWidth& titleWidth);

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
    // Moves the symbols to the result's places after one snapshot, grows the paper to hold them
    // and marks the map modified.
    Applied Apply(CNetworkEntityContainer& map, const LayoutResult& result) const;

private:
    std::shared_ptr<const LayoutInput> m_input;
    std::uint64_t m_listRevision;
};
