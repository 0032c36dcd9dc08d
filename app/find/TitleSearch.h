// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class CDiagramEntityContainer;

// The objects whose title, or for a symbol the value of one of its properties (addresses, MAC
// address, ...), contains a text, ignoring case also for letters beyond ASCII.
class TitleSearch {
public:
    // Indexes in drawing order; none for an empty text.
    static std::vector<int> Matches(const CDiagramEntityContainer& map, const QString& text);
};
