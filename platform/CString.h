// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 8-bit text kept exactly as bytes; shown as UTF-8 (with a Latin-1 fallback) by the Qt backend.

#include <string>
#include <vector>

#include "platform/Types.h"

using CString = std::string;
using CStringArray = std::vector<CString>;
using CDWordArray = std::vector<DWORD>;
