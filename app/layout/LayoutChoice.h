// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

// The layouts a person or the command line can ask for: ours, and Graphviz's two.
enum class LayoutChoice { Tiered, Grid, Circle, Dot, Sfdp };

// The command line's word for it: "tiered", "grid", "circle", "dot", "sfdp".
QString LayoutChoiceName(LayoutChoice choice);
// None for any other word.
std::optional<LayoutChoice> ParseLayoutChoice(const QString& name);
bool IsGraphviz(LayoutChoice choice);
