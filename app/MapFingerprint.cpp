#include "app/MapFingerprint.h"

#include "network/CNetworkEntityContainer.h"

std::uint64_t MapFingerprint::Of(const CNetworkEntityContainer& map)
{
    // Each revision is unique to one state of one object, so an order-dependent mix of them
    // changes when any object does or when the order does.
    std::uint64_t mix = 0x9e3779b97f4a7c15u;
    const auto add = [&mix](std::uint64_t value) { mix = (mix ^ value) * 0x100000001b3u; };
    for (int i = 0; const CDiagramEntity* object = map.GetAt(i); ++i)
        add(object->GetRevision());
    add(static_cast<std::uint64_t>(map.GetSize()));
    add(static_cast<std::uint64_t>(map.GetLinkCount()));
    add(static_cast<std::uint64_t>(map.GetPaperSize().cx) << 32 ^ static_cast<std::uint32_t>(map.GetPaperSize().cy));
    return mix;
}
