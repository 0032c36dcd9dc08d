// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/layout/LayoutInput.h"
#include "platform/CString.h"

// What a layout moves, as a DOT graph for Graphviz's dot or sfdp: each unit a box of its size in
// inches (72 points, one point a paper unit) that Graphviz must not resize, each link between
// units an edge.
CString FormatLayoutDot(const LayoutInput& input);

struct GraphvizLayout {
    // Empty when the output was read; otherwise what was wrong with it.
    CString error;
    LayoutResult result;
};

// Reads the places of the units from Graphviz's "-Tplain" output for FormatLayoutDot(input)
// (centres in inches from the bottom-left of the drawing, y up) and lays the symbols out there,
// as one block placed as the layouts of our own place theirs.
GraphvizLayout ReadPlainLayout(const LayoutInput& input, const CString& plain);
