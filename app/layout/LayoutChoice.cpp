// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/layout/LayoutChoice.h"

#include <array>

namespace {

// Turns layouts into words and back. Parsing compares the word with LayoutChoiceName of each entry
// here, so a new layout needs both a case in that switch and a place in this array, or its word is
// not recognised.
constexpr std::array kChoices{LayoutChoice::Tiered, LayoutChoice::Grid, LayoutChoice::Circle, LayoutChoice::Dot,
                              LayoutChoice::Sfdp};

}

QString LayoutChoiceName(LayoutChoice choice)
{
    switch (choice) {
    case LayoutChoice::Tiered: return QStringLiteral("tiered");
    case LayoutChoice::Grid: return QStringLiteral("grid");
    case LayoutChoice::Circle: return QStringLiteral("circle");
    case LayoutChoice::Dot: return QStringLiteral("dot");
    case LayoutChoice::Sfdp: return QStringLiteral("sfdp");
    }
    return {};
}

std::optional<LayoutChoice> ParseLayoutChoice(const QString& name)
{
    // The comparison is exact: "grid" is found, "Grid" is not.
    for (LayoutChoice choice : kChoices)
        if (name == LayoutChoiceName(choice))
            return choice;
    return std::nullopt;
}

bool IsGraphviz(LayoutChoice choice) { return choice == LayoutChoice::Dot || choice == LayoutChoice::Sfdp; }
