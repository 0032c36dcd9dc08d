#pragma once

#include "platform/CString.h"

// A text typed into a one-line dialog (a symbol's title, a link's label) as it is applied: a line
// break would split the record it is saved in, so each CR and each LF becomes a space. Every
// other byte is kept as typed.
CString SanitizeTypedTitle(CString typed);
