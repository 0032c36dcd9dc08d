// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "platform/CString.h"

// The names of network symbols come from one counter for the whole process: '0', '1', '2', ...
CString NewUniqueName();

// Moves the counter past a name that is a decimal number, so that no later NewUniqueName gives
// it out again. Names that are no plain decimal number are ignored.
void MoveUniqueNamePast(const CString& name);

// The number of a name as NewUniqueName writes it (decimal, no leading zero); none for any other.
std::optional<std::int64_t> UniqueNameNumber(const CString& name);
