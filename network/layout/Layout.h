// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/layout/LayoutInput.h"

// Lays out the symbols that are not fixed (or, with onlyNew, those not yet placed) and gives
// every symbol's place and the paper they need. Fewer than two symbols that are not fixed:
// nothing moves. The same input always gives the same result.
LayoutResult ComputeLayout(const LayoutInput& input, LayoutKind kind);

// Whether the layout of the input can move anything: two or more symbols are not fixed and one
// of them may move. What runs an outside program asks first.
bool LayoutMovesAnything(const LayoutInput& input);
