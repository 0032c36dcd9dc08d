// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Raw deflate data (no zlib header) inflated, as draw.io compresses its pages; none when the data
// is damaged, ends early, or would inflate beyond the cap (a small file that inflates to gigabytes
// stops there, having used no more than the cap).
std::optional<std::string> InflateRaw(std::string_view deflated, std::size_t cap);
