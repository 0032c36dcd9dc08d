/*
 * Builds map images from records cached by object revision. Advance walks the map from m_next and
 * puts missing records into m_fresh. TryTake counts what is still missing and, if that is little
 * enough, lets Take gather the image. Take then makes its records the new m_last, empties m_fresh
 * and rewinds m_next for the next round. Images share the records with the formatter through
 * pointers, so unchanged objects cost no copy of their text.
 */
#include "app/RecoveryFormatter.h"

#include "network/CNetworkEntityContainer.h"

namespace {

// Objects formatted between two looks at the clock: small enough to keep a slice near its budget.
constexpr int kObjectsPerLook = 64;

}

const std::shared_ptr<const CString>* RecoveryFormatter::Find(int index, std::uint64_t revision) const
{
    // Most objects are unchanged and where they were.
    const auto at = static_cast<std::size_t>(index);
    if (at < m_last.size() && m_last[at].revision == revision)
        return &m_last[at].record;
    // An object that has moved in the drawing order misses the test above and is found here once
    // Advance has formatted it again.
    auto fresh = m_fresh.find(revision);
    return fresh == m_fresh.end() ? nullptr : &fresh->second;
}

bool RecoveryFormatter::Advance(const CNetworkEntityContainer& map, std::chrono::steady_clock::duration budget)
{
    const auto end = std::chrono::steady_clock::now() + budget;
    while (m_next < map.GetSize()) {
        // The clock is read only after a batch, so even a budget of zero gets up to 64 objects
        // further.
        for (int n = 0; n < kObjectsPerLook && m_next < map.GetSize(); ++n, ++m_next) {
            const CDiagramEntity* object = map.GetAt(m_next);
            if (!Find(m_next, object->GetRevision()))
                m_fresh.emplace(object->GetRevision(), std::make_shared<const CString>(object->SaveToRecord()));
        }
        if (std::chrono::steady_clock::now() >= end)
            return m_next >= map.GetSize();
    }
    return true;
}

std::optional<MapImage> RecoveryFormatter::TryTake(const CNetworkEntityContainer& map)
{
    int missing = 0;
    // Counting stops at 1001, which is enough to decline.
    for (int i = 0; i < map.GetSize() && missing <= kMostFormattedAtOnce; ++i)
        missing += Find(i, map.GetAt(i)->GetRevision()) ? 0 : 1;
    if (missing > kMostFormattedAtOnce) {
        // Only the position starts over; the records in m_fresh stay, so the new walk formats just
        // what is missing.
        m_next = 0;
        return std::nullopt;
    }
    return Take(map);
}

MapImage RecoveryFormatter::Take(const CNetworkEntityContainer& map)
{
    std::vector<Entry> taken(static_cast<std::size_t>(map.GetSize()));
    MapImage image;
    image.paperRecord = map.SaveToRecord();
    image.objectRecords.reserve(taken.size());
    for (int i = 0; i < map.GetSize(); ++i) {
        const CDiagramEntity* object = map.GetAt(i);
        Entry& entry = taken[static_cast<std::size_t>(i)];
        entry.revision = object->GetRevision();
        // Find still needs the old m_last here, which is why the new entries collect in taken and
        // replace it after the loop.
        const std::shared_ptr<const CString>* made = Find(i, entry.revision);
        entry.record = made ? *made : std::make_shared<const CString>(object->SaveToRecord());
        image.objectRecords.push_back(entry.record);
    }
    image.links.reserve(map.GetLinks().size());
    for (const auto& link : map.GetLinks())
        image.links.emplace_back(link->m_from, link->m_to);
    m_last = std::move(taken);
    // What the image used is now held by m_last; records of states since passed are dropped.
    m_fresh.clear();
    m_next = 0;
    return image;
}
