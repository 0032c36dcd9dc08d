// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapCopy.h"

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"

// Builds a new container, gives it the paper size and title setting, clones the objects by index
// until GetAt returns null, then clones the links; the caller owns the result.
std::unique_ptr<CNetworkEntityContainer> MapCopy::Of(const CNetworkEntityContainer& map)
{
    auto copy = std::make_unique<CNetworkEntityContainer>();
    copy->SetPaperSize(map.GetPaperSize());
    copy->SetFullTitles(map.HasFullTitles());
    for (int i = 0; const CDiagramEntity* object = map.GetAt(i); ++i)
        copy->Add(object->CloneEntity());
    for (const auto& link : map.GetLinks())
        copy->AddLink(link->Clone());
    return copy;
}
