// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/layout/LayoutChoice.h"

// Where Graphviz's dot or sfdp is and how long it may run, from the settings: "Layout/DotProgram"
// or "Layout/SfdpProgram" may name the program (a path, or a name looked up on PATH; by default
// its own name), "Layout/GraphvizSeconds" the time limit (30 s by default).
struct GraphvizProgram {
    // The program's own name, for messages: "dot" or "sfdp".
    QString name;
    // The absolute path of the program to run; empty when it is not installed.
    QString path;
    int timeLimitMs = 0;

    static constexpr double kDefaultSeconds = 30.0;

    static GraphvizProgram FromSettings(LayoutChoice choice);
    // What to tell a person who asks for it when it is not there.
    QString MissingMessage() const;
};
