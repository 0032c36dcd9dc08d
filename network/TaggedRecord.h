// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the records that network maps add to a file: a tag, one ":", fields cut at ",", ";".

#include <cstddef>
#include <span>
#include <string_view>

// The tag of a record: what stands before its only ":", trimmed; "" without exactly one ":".
std::string_view RecordTag(std::string_view record);

// The data of a record whose tag was found: what follows its ":", trimmed and without its final
// ";", a part of the record.
std::string_view RecordData(std::string_view record);

// The data of a record with that tag, trimmed and without its final ";"; false for a line with
// another tag or not exactly one ":". The data is a part of the record.
bool TaggedRecordData(std::string_view record, std::string_view tag, std::string_view& data);

// The data cut at "," into exactly as many fields as given, parts of the data; false for any
// other number, when the fields hold nothing of use. It stops at the first separator too many, so
// a hostile line of separators costs no more than a short one.
bool SplitRecordFields(std::string_view data, std::span<std::string_view> fields);
