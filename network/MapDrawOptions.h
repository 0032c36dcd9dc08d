// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a map shows beyond its symbols, lines and labels, as chosen in the View menu: the same on
// the screen, in print and in an export.
struct MapDrawOptions {
    // Each symbol's first address on a line under its title.
    bool showAddresses = false;
    // The labels at the ends of links.
    bool showPortLabels = true;

    bool operator==(const MapDrawOptions&) const = default;
};
