// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandTable.h"

// Every command of the application shell, one row each: menus 128 and 129, accelerators 128,
// toolbar 128, the string table's prompts, and what carries each command out and when.
const CommandTable& ShellCommands();
