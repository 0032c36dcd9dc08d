// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TypedTitle.h"

// Drops a CR that an LF follows, so that the pair gives only the one space its LF turns into.
CString SanitizeTypedTitle(CString typed)
{
    CString title;
    title.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n')
            continue;
        title += typed[i] == '\r' || typed[i] == '\n' ? ' ' : typed[i];
    }
    return title;
}
