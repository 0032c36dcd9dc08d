// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The shortest decimal that reads back as exactly the value, "." as the point in every locale:
// a coordinate written so survives the trip through another program's file unchanged.
void AppendShortest(std::string& out, double value);
void AppendInteger(std::string& out, long long value);
