// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// The left edges of boxes standing in a line in the given order, each at least the gap after the
// one before, that come as close to the wanted left edges as the order allows: the weighted sum
// of squared distances is the least there is. Linear in the number of boxes (pooling adjacent
// violators).
void FitInOrder(std::span<const double> width, std::span<const double> wanted, std::span<const double> weight,
                double gap, std::span<double> left);
