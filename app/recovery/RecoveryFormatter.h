// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "network/MapImage.h"
#include "platform/CString.h"

class CNetworkEntityContainer;

// Makes MapImages of one map without holding up editing. Formatting every record of a large map
// takes far longer than a frame, so it happens in slices (Advance) between the user's events,
// and only for objects whose revision has moved on since the last image; the image itself is
// then taken in one short step (TryTake) that formats only what changed in between. The
// revision of an object names one state of one object, so a record made for a revision is
// right for as long as the object at that place has that revision. Records are kept by place in
// the drawing order, which is what makes the step short (no look-up by revision): an object
// that changed place is formatted again, in the slices.
class RecoveryFormatter {
public:
    // Formats the records the next image will need, until the budget is spent. True once every
    // object of the map, as it is now, has its record.
    bool Advance(const CNetworkEntityContainer& map, std::chrono::steady_clock::duration budget);
    // The image of the map as it is now. None, and Advance starts over, when too many objects
    // changed since the last Advance to format them in one short step.
    std::optional<MapImage> TryTake(const CNetworkEntityContainer& map);
    // The image of the map as it is now, however long it takes (the program is about to end).
    MapImage Take(const CNetworkEntityContainer& map);

    // More changed objects than this make TryTake decline.
    static constexpr std::size_t kMostFormattedAtOnce = 1000;

private:
    struct Entry {
        std::uint64_t revision = 0;
        std::shared_ptr<const MapImage::ObjectLines> record;
    };
    // The record of the object at index, if one is made already.
    const std::shared_ptr<const MapImage::ObjectLines>* Find(int index, std::uint64_t revision) const;
    // None when more than that many records would have to be made.
    std::optional<MapImage> TakeFormattingAtMost(const CNetworkEntityContainer& map, std::size_t most);

    // The revisions and records of the last image, in its drawing order.
    std::vector<std::uint64_t> m_lastRevisions;
    std::shared_ptr<const MapImage::Records> m_lastRecords;
    // Records made since by Advance, by the place of their object when they were made.
    std::vector<Entry> m_made;
    // Where Advance goes on.
    int m_next = 0;
};
