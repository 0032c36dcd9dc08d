// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Whether the window system the start is about to use can be reached. Qt's X platform aborts the
// whole process when its display cannot be opened, so the display is tried before Qt is.
class DisplayProbe {
public:
    // The name of the X display that Qt's X platform would open and that cannot be opened; none
    // when another platform was chosen (by -platform, QT_QPA_PLATFORM or a Wayland session) or
    // the display answers.
    static std::optional<QString> UnreachableXDisplay(int argc, char** argv);
};
