// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery/RecoveryFormatter.h"

#include <algorithm>
#include <limits>

#include "network/CNetworkEntityContainer.h"

namespace {

// Objects formatted between two looks at the clock: small enough to keep a slice near its budget.
constexpr int kObjectsPerLook = 64;

}

// Looks among the records made since the last image, then in that image. The pointer goes into one
// of those containers, so copy the record before they change. The last revisions and records are
// set together with equal sizes, so the bound on the first guards the second, and before any image
// m_lastRecords is not touched.
const std::shared_ptr<const MapImage::ObjectLines>* RecoveryFormatter::Find(int index, std::uint64_t revision) const
{
    const auto at = static_cast<std::size_t>(index);
    if (at < m_made.size() && m_made[at].record && m_made[at].revision == revision)
        return &m_made[at].record;
    // Most objects are unchanged and where they were.
    if (at < m_lastRevisions.size() && m_lastRevisions[at] == revision)
        return &(*m_lastRecords)[at];
    return nullptr;
}

bool RecoveryFormatter::Advance(const CNetworkEntityContainer& map, std::chrono::steady_clock::duration budget)
{
    const auto end = std::chrono::steady_clock::now() + budget;
    // The list only grows here: if the map shrank, entries past its end stay, and Find uses them
    // only if the revision matches.
    m_made.resize(std::max(m_made.size(), static_cast<std::size_t>(map.GetSize())));
    while (m_next < map.GetSize()) {
        for (int n = 0; n < kObjectsPerLook && m_next < map.GetSize(); ++n, ++m_next) {
            const CDiagramEntity* object = map.GetAt(m_next);
            if (!Find(m_next, object->GetRevision()))
                m_made[static_cast<std::size_t>(m_next)] = {
                    object->GetRevision(), std::make_shared<const MapImage::ObjectLines>(MapImage::ObjectLines::Of(*object))};
        }
        // The clock is read only after a batch, so even a budget of zero moves m_next on by up to
        // 64 objects. The budget may run out just as the last object is done, hence the
        // comparison.
        if (std::chrono::steady_clock::now() >= end)
            return m_next >= map.GetSize();
    }
    return true;
}

std::optional<MapImage> RecoveryFormatter::TryTake(const CNetworkEntityContainer& map)
{
    return TakeFormattingAtMost(map, kMostFormattedAtOnce);
}

MapImage RecoveryFormatter::Take(const CNetworkEntityContainer& map)
{
    // No count can exceed this limit, so the optional holds an image and may be dereferenced.
    return *TakeFormattingAtMost(map, std::numeric_limits<std::size_t>::max());
}

std::optional<MapImage> RecoveryFormatter::TakeFormattingAtMost(const CNetworkEntityContainer& map, std::size_t most)
{
    const auto size = static_cast<std::size_t>(map.GetSize());
    auto records = std::make_shared<MapImage::Records>(size);
    std::vector<std::uint64_t> revisions(size);
    std::vector<int> missing;
    for (int i = 0; i < map.GetSize(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        revisions[at] = map.GetAt(i)->GetRevision();
        if (const std::shared_ptr<const MapImage::ObjectLines>* made = Find(i, revisions[at])) {
            (*records)[at] = *made;
            continue;
        }
        missing.push_back(i);
        // Nothing has been formatted yet, so declining is cheap: with a limit of 1000, the 1001st
        // missing record ends the attempt. m_made stays, so Advance, starting again at 0, skips
        // what still matches.
        if (missing.size() > most) {
            m_next = 0;
            return std::nullopt;
        }
    }
    for (int i : missing)
        (*records)[static_cast<std::size_t>(i)] =
            std::make_shared<const MapImage::ObjectLines>(MapImage::ObjectLines::Of(*map.GetAt(i)));
    MapImage image;
    image.paperRecord = map.SaveToRecord();
    // The image and m_lastRecords share this one list, so it must not be changed from here on.
    image.objectRecords = records;
    image.links.reserve(map.GetLinks().size());
    for (const auto& link : map.GetLinks())
        image.links.push_back(*link);
    m_lastRevisions = std::move(revisions);
    m_lastRecords = std::move(records);
    m_made.clear();
    m_next = 0;
    return image;
}
