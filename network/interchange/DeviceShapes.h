// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The draw.io network shapes that stand for the device kinds, both ways.

#include <string_view>

// The style's shape name for the picture number ("mxgraph.cisco.routers.router"); a client's for a
// number that is no device kind.
std::string_view DrawioShapeOf(int picture);

// The picture number a draw.io style's shape stands for, by the words in its name (a router, a
// switch, a cloud, ...), whatever library it comes from; 0 when no word says.
int PictureOfDrawioStyle(std::string_view style);

// Whether the kind's name gives the picture number back, so that a file needs no number beside it.
bool KindNameKeepsPicture(int picture);
