// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ZoomLevels.h"

#include <algorithm>
#include <array>
#include <limits>

#include "editor/EditorConstants.h"

namespace {

// Picks zoom factors, either the neighbouring entry of a fixed table or the factor that fits a
// size into a window. Above and Below depend on the table being in increasing order, since they
// return the first match they meet from either end. Levels outside the caller's range are passed
// over.
constexpr std::array kLevels = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 10.0};
static_assert(kLevels.back() == kMaxZoom, "Zoom In is to reach the canvas's largest zoom, and no further");
// A zoom this close to a level counts as that level, so that 1.0 reached by sums of keypad
// steps still steps on to 1.5 and not to 1.0.
constexpr double kSameLevel = 1e-9;

bool Within(double level, double minimum, double maximum) { return level >= minimum && level <= maximum; }

}

std::span<const double> ZoomLevels::All() { return kLevels; }

double ZoomLevels::Above(double zoom, double minimum, double maximum)
{
    for (double level : kLevels)
        if (level > zoom + kSameLevel && Within(level, minimum, maximum))
            return level;
    return zoom;
}

double ZoomLevels::Below(double zoom, double minimum, double maximum)
{
    // Walks from the largest level down, so the first match is the nearest below: 1.2 gives 1.0.
    for (auto level = kLevels.rbegin(); level != kLevels.rend(); ++level)
        if (*level < zoom - kSameLevel && Within(*level, minimum, maximum))
            return *level;
    return zoom;
}

double ZoomLevels::ToFit(CSize content, CSize client)
{
    // Infinity stands for no limit yet, and each side with a size can only lower it. Content of
    // 200 x 100 in a client of 400 x 150 allows 2 and 1.5, so 1.5 is returned.
    double zoom = std::numeric_limits<double>::infinity();
    if (content.cx > 0)
        zoom = std::min(zoom, static_cast<double>(std::max(client.cx, 0)) / content.cx);
    if (content.cy > 0)
        zoom = std::min(zoom, static_cast<double>(std::max(client.cy, 0)) / content.cy);
    // The result is not held to the table or to a zoom range here, and an empty client gives 0.
    return zoom == std::numeric_limits<double>::infinity() ? 1.0 : zoom;
}
