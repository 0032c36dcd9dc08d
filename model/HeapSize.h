// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "platform/CString.h"

// Estimates of the heap that objects hold, for budgets of memory: each block costs the
// allocator's bookkeeping beside its bytes.
namespace HeapSize {

inline constexpr std::size_t kBlockOverhead = 16;

constexpr std::size_t Block(std::size_t bytes) { return bytes + kBlockOverhead; }

// The text's own heap block; none for a short text kept inside the string.
inline std::size_t Of(const CString& text)
{
    return text.capacity() > CString().capacity() ? Block(text.capacity() + 1) : 0;
}

}
