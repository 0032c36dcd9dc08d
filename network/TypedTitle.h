// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CString.h"

// A text typed into a one-line dialog (a symbol's title, a link's label) as it is applied: a line
// break would split the record it is saved in, and the reading would lose it, so each line break
// (CR LF, a lone CR or a lone LF) becomes one space. Every other byte is kept as typed.
CString SanitizeTypedTitle(CString typed);
