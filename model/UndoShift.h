// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

// How far an object stands from the copy of it that its undo history holds, which it otherwise
// equals: an object that only moves keeps its copy, so that the next snapshot shares the copy
// instead of making another.
struct UndoShift {
    // Whole units, which keep the sum of the copy's bounds and the shift exact; and small, which
    // keeps an object's undo fields within the few bytes a snapshot reads of every object.
    std::int32_t dx = 0;
    std::int32_t dy = 0;

    bool operator==(const UndoShift&) const = default;

    struct Bounds {
        double left;
        double top;
        double right;
        double bottom;
    };
    // Moves the shift on by the change of the bounds from `before` to `after`; false, the shift
    // as it was, when the object changed its size, when a bound is not a whole number that a double
    // holds exactly, or when the shift would not fit. The copy's bounds plus the shift are then
    // exactly the object's, without a look at the copy. Inline and without a branch but the last,
    // as every object of a bulk move asks; and no optional to return, which the compiler builds in
    // memory that the caller then reads back wider than it was written, at the cost of a stall.
    bool Follow(const Bounds& before, const Bounds& after)
    {
        const double dx = after.left - before.left;
        const double dy = after.top - before.top;
        const double movedX = this->dx + dx;
        const double movedY = this->dy + dy;
        constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
        constexpr double kMost = std::numeric_limits<std::int32_t>::max();
        const bool kept = Whole(before.left) & Whole(before.top) & Whole(before.right) & Whole(before.bottom) &
                          Whole(after.left) & Whole(after.top) & Whole(after.right) & Whole(after.bottom) &
                          (after.right - before.right == dx) & (after.bottom - before.bottom == dy) &
                          (movedX >= kLeast) & (movedX <= kMost) & (movedY >= kLeast) & (movedY <= kMost);
        if (!kept)
            return false;
        this->dx = static_cast<std::int32_t>(movedX);
        this->dy = static_cast<std::int32_t>(movedY);
        return true;
    }

private:
    // Sums and differences of whole numbers this small are exact in a double. Out of that range
    // (and NaN) the value converted is 0, which no such value equals: the conversion of every
    // bound happens, whatever the others are, without a branch.
    static bool Whole(double value)
    {
        constexpr double kExact = 4503599627370496.0;  // 2^52
        const bool small = value >= -kExact && value <= kExact;
        const double converted = small ? value : 0.0;
        return small & (static_cast<double>(static_cast<std::int64_t>(converted)) == value);
    }
};
