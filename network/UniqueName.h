// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/CString.h"

// The names of network symbols come from one counter for the whole process: '0', '1', '2', ...
CString NewUniqueName();

// Moves the counter on by that many names, as that many calls of NewUniqueName would.
void SkipUniqueNames(std::size_t count);
// Moves the counter past a name that is a decimal number, so that no later NewUniqueName gives
// it out again. Names that are no plain decimal number are ignored.
void MoveUniqueNamePast(const CString& name);
// The number MoveUniqueNamePast moves the counter past for the name; -1 for a name it ignores.
// The largest of many names' numbers, gathered where they are read, moves the counter at once.
std::int64_t PassedNameNumber(std::string_view name);
// Moves the counter past the number as MoveUniqueNamePast does past a name of it; -1 moves nothing.
void MoveUniqueNamePastNumber(std::int64_t number);

// The number of a name as NewUniqueName writes it (decimal, no leading zero); none for any other.
std::optional<std::int64_t> UniqueNameNumber(const CString& name);
