// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The shell's pictures: the toolbar buttons (16 x 15) and the icons of the application (128)
// and of the map document (129), each 32 x 32 and 16 x 16. The buttons that place the kinds of
// device beyond the original five show the very picture the symbol draws.
class AppIcons {
public:
    static QIcon NewButton();
    static QIcon OpenButton();
    static QIcon SaveButton();
    static QIcon CutButton();
    static QIcon CopyButton();
    static QIcon PasteButton();
    static QIcon PrintButton();
    static QIcon ServerButton();
    static QIcon ClientButton();
    static QIcon PrinterButton();
    static QIcon HubButton();
    static QIcon ModemButton();
    // The symbol's own picture, for the button that places it; at twice the size too, for screens
    // of pixel ratio 2. Empty while no window system has the pictures.
    static QIcon SymbolButton(int picture);
    template <int Picture>
    static QIcon SymbolButtonOf()
    {
        return SymbolButton(Picture);
    }
    static QIcon Application();
    static QIcon Document();
};
