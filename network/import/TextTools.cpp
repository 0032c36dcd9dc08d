// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/TextTools.h"

#include <algorithm>

namespace {

// A fixed ASCII set, so the result depends on no locale and bytes above 127 count as text.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    // Bytes of multi-byte UTF-8 letters pass through unchanged.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lowered;
}

std::vector<std::string> SplitList(std::string_view text)
{
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        if (IsSpace(c) || c == ';' || c == ',') {
            // In "a, b" the comma stores "a" and the space then finds nothing to store.
            if (!item.empty())
                items.push_back(std::move(item));
            // A moved-from string has unspecified contents, so it is emptied before it is used
            // again.
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item has no separator after it to store it.
    if (!item.empty())
        items.push_back(std::move(item));
    return items;
}
