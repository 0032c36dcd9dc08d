// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small text helpers the readers share (trimming is the records' TrimRecordView). Only ASCII
// letters change case: names in imports are compared the way their tools compare them.
std::string Lowered(std::string_view text);
// The items of a list written "a b", "a;b" or "a, b"; empty items dropped.
std::vector<std::string> SplitList(std::string_view text);
