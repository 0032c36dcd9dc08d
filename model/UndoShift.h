// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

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
    // The shift once the bounds went from `before` to `after`, or nothing: when the object changed
    // its size, when a bound is not a whole number that a double holds exactly, or when the shift
    // would not fit. The copy's bounds plus the shift are then exactly the object's, without a look
    // at the copy.
    static std::optional<UndoShift> After(UndoShift shift, const Bounds& before, const Bounds& after);
};
