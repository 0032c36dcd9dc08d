// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/layout/LayoutChoice.h"

class CNetworkEntityContainer;
class QWidget;

// What laying out a map came to.
struct ArrangeOutcome {
    // The map changed: one undo step, modified, the paper grown.
    bool changed = false;
    // Why the map is as it was, for the person to read; empty when it changed, when there was
    // nothing to lay out, and after Cancel.
    QString message;
};

// Lays out the map's selected symbols, or all of them when none is selected (with onlyNew, only
// those nothing has placed yet), and puts the result on the map. The layout runs off the
// window's thread; after half a second a progress dialog over the window offers Cancel. Until
// the result comes the map is not touched, and nothing reaches the window but the dialog.
// Without a window it waits to the end.
ArrangeOutcome ArrangeMap(CNetworkEntityContainer& map, LayoutChoice choice, bool onlyNew, QWidget* window);
// The same with the dialog after quietMs instead of half a second.
ArrangeOutcome ArrangeMap(CNetworkEntityContainer& map, LayoutChoice choice, bool onlyNew, QWidget* window,
                          int quietMs);
// The same without a window, for the command line.
ArrangeOutcome ArrangeMapQuietly(CNetworkEntityContainer& map, LayoutChoice choice, bool onlyNew);

// Whether the layouts of the Arrange menu lay out only the symbols nothing has placed yet: the
// setting "Layout/OnlyNewSymbols", off until it is set.
bool OnlyNewSymbols();
void SetOnlyNewSymbols(bool onlyNew);
