// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/UniqueName.h"

#include <atomic>
#include <cstdint>

namespace {

// 64 bits: a map may carry names near the top of the int range, and moving past them must not
// overflow. Atomic, since an export clones symbols on several threads at once.
std::atomic<std::int64_t> g_nextName = 0;

// The longest decimal name that is still compared; longer ones lie beyond anything the counter
// reaches.
constexpr std::size_t MAX_DECIMAL_DIGITS = 18;

}

CString NewUniqueName() { return std::to_string(g_nextName++); }

void SkipUniqueNames(std::size_t count) { g_nextName += static_cast<std::int64_t>(count); }

std::optional<std::int64_t> UniqueNameNumber(const CString& name)
{
    if (name.empty() || name.size() > MAX_DECIMAL_DIGITS || (name.size() > 1 && name.front() == '0'))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::int64_t PassedNameNumber(std::string_view name)
{
    if (name.empty() || name.size() > MAX_DECIMAL_DIGITS)
        return -1;
    std::int64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

void MoveUniqueNamePast(const CString& name) { MoveUniqueNamePastNumber(PassedNameNumber(name)); }

void MoveUniqueNamePastNumber(std::int64_t number)
{
    std::int64_t next = g_nextName.load();
    while (number >= next && !g_nextName.compare_exchange_weak(next, number + 1)) {
    }
}
