// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TitleFont.h"

#include "model/EntityGeometry.h"
#include "platform/GdiConstants.h"

namespace {

// Makes the font of map texts and scales its height with the zoom: 15 pixels at zoom 1.5.
constexpr int TITLE_FONT = 10;

}

CFont ArialFont(int characterHeight, int weight)
{
    CFont font;
    // A negative height asks GDI for the character height; a positive one would mean the cell
    // height.
    font.CreateFont(-characterHeight, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    return font;
}

int TitleFontHeight(double zoom) { return RoundToInt(TITLE_FONT * zoom); }
