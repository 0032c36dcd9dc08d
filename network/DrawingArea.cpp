// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/DrawingArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/LinkGeometry.h"
#include "network/TitleFont.h"

namespace DrawingArea {

namespace {

// Outwards to whole units, within the int range with room for the margin.
int Floor(double edge)
{
    // Clamped before the cast, because converting a double beyond the int range is undefined.
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(std::floor(edge), -kLimit, kLimit));
}
// Ceil(2.3) is -Floor(-2.3) = -(-3) = 3; the limits in Floor are symmetric, so the negation cannot
// overflow.
int Ceil(double edge) { return -Floor(-edge); }

}

std::vector<CRect> Boxes(const CNetworkEntityContainer& map)
{
    std::vector<CRect> boxes;
    const auto add = [&](const CRect& box) { boxes.push_back(box); };
    for (int i = 0; const CDiagramEntity* object = map.GetAt(i); ++i) {
        // Sorts the edges, so that an object whose right lies left of its left still gives an
        // ordered box.
        const double left = std::min(object->GetLeft(), object->GetRight());
        const double right = std::max(object->GetLeft(), object->GetRight());
        const double top = std::min(object->GetTop(), object->GetBottom());
        const double bottom = std::max(object->GetTop(), object->GetBottom());
        add(CRect(Floor(left), Floor(top), Ceil(right), Ceil(bottom)));
    }
    // A label's text as the canvas reckons it when it places labels at actual size.
    const int height = TitleFontHeight(1.0);
    for (const auto& [link, ends] : map.GetLabelledLinks()) {
        const CPoint centre = LinkGeometry::LabelCentre(ends.first->GetLinkPoint(), ends.second->GetLinkPoint());
        // The size is capped at 65536 before it becomes an int. Multiplying comes before dividing:
        // a label of size 10 at height 12 reaches (10 + 2) * 12 / 3 = 48 units to each side.
        const int halfWidth = static_cast<int>(std::min<std::size_t>(link->m_label.size() + 2, 1 << 16)) * height / 3;
        add(CRect(centre.x - halfWidth, centre.y - height, centre.x + halfWidth, centre.y + height));
    }
    return boxes;
}

CRect Of(const CNetworkEntityContainer& map)
{
    const std::vector<CRect> boxes = Boxes(map);
    // front() below needs at least one box, and an empty map gets no margin.
    if (boxes.empty())
        return CRect();
    // Starts from a real box, as an empty rectangle would pull the origin into the area: a single
    // box from 500 to 600 gives 480 to 620.
    CRect area = boxes.front();
    for (const CRect& box : boxes)
        area = CRect(std::min(area.left, box.left), std::min(area.top, box.top), std::max(area.right, box.right),
                     std::max(area.bottom, box.bottom));
    area.InflateRect(kMargin, kMargin);
    return area;
}

}  // namespace DrawingArea
