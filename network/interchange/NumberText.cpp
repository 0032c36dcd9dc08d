// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/interchange/NumberText.h"

#include <charconv>

// Writes numbers with std::to_chars into a stack buffer that is large enough for any value, and
// appends up to the returned end pointer.
void AppendShortest(std::string& out, double value)
{
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendInteger(std::string& out, long long value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
