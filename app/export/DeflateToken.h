// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One symbol of a deflate stream's data: a literal byte, or a match of 3 to 258 bytes at a
// distance of 1 to 32,768 bytes back.
struct DeflateToken {
    std::uint16_t length = 0;  // 0 for a literal
    std::uint16_t value = 0;   // the literal's byte, or the match's distance

    static constexpr int kShortestMatch = 3;
    static constexpr int kLongestMatch = 258;
    static constexpr int kFarthest = 32768;
};
