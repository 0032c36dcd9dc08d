#pragma once

#include <QIcon>

#include "platform/Types.h"

// The shell's pictures, painted once at start: the toolbar buttons (16 x 15) and the icons of
// the application (128) and of the map document (129), each 32 x 32 and 16 x 16.
class AppIcons {
public:
    static QIcon ToolbarButton(UINT command);
    static QIcon Application();
    static QIcon Document();
};
