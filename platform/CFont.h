// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CString.h"
#include "platform/GdiConstants.h"

// A font description. A negative height is the character height in surface pixels,
// a positive one the cell height; 0 is the surface's default size.
class CFont {
public:
    int height = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE charSet = DEFAULT_CHARSET;
    CString faceName;
    // The surface's default user-interface font (DEFAULT_GUI_FONT).
    bool isDefaultGuiFont = false;

    bool CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const CString& face)
    {
        (void)nWidth, (void)nEscapement, (void)nOrientation, (void)nOutPrecision, (void)nClipPrecision,
            (void)nQuality, (void)nPitchAndFamily;
        *this = CFont();
        height = nHeight;
        weight = nWeight;
        italic = bItalic != 0;
        underline = bUnderline != 0;
        strikeOut = cStrikeOut != 0;
        charSet = nCharSet;
        faceName = face;
        return true;
    }
    void DeleteObject() {}

    static CFont DefaultGuiFont()
    {
        CFont f;
        f.isDefaultGuiFont = true;
        return f;
    }

    bool operator==(const CFont&) const = default;
};
