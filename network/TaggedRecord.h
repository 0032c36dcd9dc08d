// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the records that network maps add to a file: a tag, one ":", fields cut at ",", ";".

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/CString.h"

// The data of a record with that tag, trimmed and without its final ";"; false for a line with
// another tag or not exactly one ":".
bool TaggedRecordData(const CString& record, std::string_view tag, CString& data);

// The data cut at "," into exactly that many fields; false, with the fields untouched, for any
// other number. Counting first keeps a hostile line of separators from being cut into millions.
bool SplitRecordFields(const CString& data, std::size_t count, std::vector<CString>& fields);
