// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TaggedRecord.h"

#include "model/RecordText.h"

// Cuts one text record into tag, data and fields without copying: the results are views into the
// caller's text and last only as long as it does. TaggedRecordData checks the tag first, then
// hands out the data that SplitRecordFields can cut.
std::string_view RecordTag(std::string_view record)
{
    const std::size_t colon = record.find(':');
    if (colon == std::string_view::npos || record.find(':', colon + 1) != std::string_view::npos)
        return {};
    return TrimRecordView(record.substr(0, colon));
}

std::string_view RecordData(std::string_view record)
{
    std::string_view data = TrimRecordView(record.substr(record.find(':') + 1));
    // Only a final ";" is the record's end; a record cut short keeps its last field whole.
    if (!data.empty() && data.back() == ';')
        data.remove_suffix(1);
    return data;
}

bool TaggedRecordData(std::string_view record, std::string_view tag, std::string_view& data)
{
    // RecordTag gives an empty view for a malformed record, so an empty tag is refused before it
    // could match one.
    if (tag.empty() || RecordTag(record) != tag)
        return false;
    data = RecordData(record);
    return true;
}

bool SplitRecordFields(std::string_view data, std::span<std::string_view> fields)
{
    if (fields.empty())
        return false;
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        const std::size_t at = data.find(',');
        if (at == std::string_view::npos)
            return false;
        fields[i] = data.substr(0, at);
        data.remove_prefix(at + 1);
    }
    fields.back() = data;
    // With two fields, "1,2,3" leaves "2,3" in the last one, and the comma still in it makes the
    // result false.
    return data.find(',') == std::string_view::npos;
}
