// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable values in test failure messages: include in a test that compares these types.

#include <ostream>

#include "platform/CRect.h"

void PrintTo(const CPoint& point, std::ostream* out);
void PrintTo(const CSize& size, std::ostream* out);
void PrintTo(const CRect& rect, std::ostream* out);
