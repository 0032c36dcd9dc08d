// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/CRect.h"
#include "platform/CString.h"

// A dialog resource: caption, size and controls in dialog units, as the backend lays them out.
struct DialogControl {
    enum class Kind { Edit, DefPushButton, PushButton, Static };
    Kind kind = Kind::Static;
    int id = 0;
    CString text;
    CRect rect;  // dialog units
};

struct DialogTemplate {
    UINT id = 0;
    CString caption;
    CRect rect;  // dialog units
    CString fontFace = "MS Sans Serif";
    int fontPointSize = 8;
    std::vector<DialogControl> controls;
};
