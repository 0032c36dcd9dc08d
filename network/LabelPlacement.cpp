// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/LabelPlacement.h"

#include <algorithm>
#include <cmath>

#include "network/LinkGeometry.h"

namespace LabelPlacement {

namespace {

// The middle first, then outwards in tenths, closer to the middle before farther.
constexpr double kFractions[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8, 0.1, 0.9};

CPoint Along(const Label& label, double fraction)
{
    // The middle exactly where a label stood before any was moved.
    if (fraction == 0.5)
        return LinkGeometry::LabelCentre(label.start, label.end);
    // Widened to double before subtracting, so that ends far apart cannot overflow an int. From 10
    // to 50, fraction 0.4 gives 26.
    const double x = label.start.x + fraction * (static_cast<double>(label.end.x) - label.start.x);
    const double y = label.start.y + fraction * (static_cast<double>(label.end.y) - label.start.y);
    return CPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

CRect BoxAt(CPoint centre, CSize half)
{
    return CRect(centre.x - half.cx, centre.y - half.cy, centre.x + half.cx, centre.y + half.cy);
}

// The boxes must overlap on both axes; as the comparisons are strict, spans of 0 to 10 and 10 to
// 20 stay apart.
bool Meet(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}

// One pass in input order: a placed label is not moved again, so earlier labels get first choice.
// Candidates are tested against the obstacles and the labels placed so far, so the time can grow
// with the square of the label count.
std::vector<CPoint> Place(const std::vector<Label>& labels, const std::vector<CRect>& obstacles)
{
    std::vector<CPoint> centres;
    std::vector<CRect> placed;
    centres.reserve(labels.size());
    placed.reserve(labels.size());
    for (const Label& label : labels) {
        auto isFree = [&](const CRect& box) {
            auto meets = [&](const CRect& other) { return Meet(box, other); };
            return std::none_of(obstacles.begin(), obstacles.end(), meets) &&
                   std::none_of(placed.begin(), placed.end(), meets);
        };
        // This middle point stands when no fraction turns out free.
        CPoint centre = Along(label, 0.5);
        for (double fraction : kFractions) {
            const CPoint candidate = Along(label, fraction);
            if (isFree(BoxAt(candidate, label.half))) {
                centre = candidate;
                break;
            }
        }
        centres.push_back(centre);
        // Recorded even when the label fell back to an occupied middle, so that later labels keep
        // off it too.
        placed.push_back(BoxAt(centre, label.half));
    }
    return centres;
}

}  // namespace LabelPlacement
