// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/UndoShift.h"

#include <cstdint>
#include <limits>

namespace {

// Sums and differences of whole numbers this small are exact in a double. Through an integer,
// which every such number is: a move tests eight numbers an object, and std::floor is a call of
// the library where the build may not assume SSE4.1.
bool Whole(double value)
{
    constexpr double kExact = 4503599627370496.0;  // 2^52
    return value >= -kExact && value <= kExact && static_cast<double>(static_cast<std::int64_t>(value)) == value;
}

bool Whole(const UndoShift::Bounds& bounds)
{
    return Whole(bounds.left) && Whole(bounds.top) && Whole(bounds.right) && Whole(bounds.bottom);
}

}

std::optional<UndoShift> UndoShift::After(UndoShift shift, const Bounds& before, const Bounds& after)
{
    if (!Whole(before) || !Whole(after))
        return std::nullopt;
    const double dx = after.left - before.left;
    const double dy = after.top - before.top;
    if (after.right - before.right != dx || after.bottom - before.bottom != dy)
        return std::nullopt;
    const double movedX = shift.dx + dx;
    const double movedY = shift.dy + dy;
    constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    if (movedX < kLeast || movedX > kMost || movedY < kLeast || movedY > kMost)
        return std::nullopt;
    return UndoShift{static_cast<std::int32_t>(movedX), static_cast<std::int32_t>(movedY)};
}
