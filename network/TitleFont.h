// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CFont.h"

// The face of the texts on a map (symbol titles, link labels): Arial at a character height in
// pixels and a weight.
CFont ArialFont(int characterHeight, int weight);

// The character height of titles and labels at a zoom: 10 pixels at zoom 1.
int TitleFontHeight(double zoom);
