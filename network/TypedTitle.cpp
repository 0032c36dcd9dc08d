#include "network/TypedTitle.h"

#include <algorithm>

CString SanitizeTypedTitle(CString typed)
{
    std::replace_if(typed.begin(), typed.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return typed;
}
