#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/MapImage.h"
#include "platform/CString.h"

class CNetworkEntityContainer;

// Makes MapImages of one map without holding up editing. Formatting every record of a large map
// takes far longer than a frame, so it happens in slices (Advance) between the user's events,
// and only for objects whose revision has moved on since the last image; the image itself is
// then taken in one short step (TryTake) that formats only what changed in between. The
// revision of an object names one state of one object, so a record made for a revision is
// right for as long as an object has that revision, wherever it stands in the drawing order.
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
    static constexpr int kMostFormattedAtOnce = 1000;

private:
    struct Entry {
        std::uint64_t revision = 0;
        std::shared_ptr<const CString> record;
    };
    // The record of the object at index, if one is made already.
    const std::shared_ptr<const CString>* Find(int index, std::uint64_t revision) const;

    // The records of the last image, in its drawing order.
    std::vector<Entry> m_last;
    // Records made since, by revision.
    std::unordered_map<std::uint64_t, std::shared_ptr<const CString>> m_fresh;
    int m_next = 0;
};
