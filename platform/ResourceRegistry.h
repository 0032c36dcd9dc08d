// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CMenu.h"
#include "platform/DialogTemplate.h"
#include "platform/Types.h"

// The application's menu, dialog and string resources, looked up by their numbers.
// Each layer registers the resources it owns at start-up; pictures are the backend's
// (WindowSystem::LoadPicture).
class ResourceRegistry {
public:
    static void RegisterMenu(UINT id, CMenu menu);
    static const CMenu* FindMenu(UINT id);

    static void RegisterDialog(DialogTemplate dialogTemplate);
    static const DialogTemplate* FindDialog(UINT id);

    static void RegisterString(UINT id, CString text);
    // "" when there is no such string.
    static CString LoadString(UINT id);
};
