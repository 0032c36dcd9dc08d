// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command ids the canvas answers besides the object commands (100 to 200).

#include "platform/Types.h"

constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_GROUP = 57645;
constexpr UINT ID_EDIT_UNGROUP = 57646;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

// Every command in this range goes to the selected objects.
constexpr UINT ID_OBJECT_COMMAND_FIRST = 100;
constexpr UINT ID_OBJECT_COMMAND_LAST = 200;
