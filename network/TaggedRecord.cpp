// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/TaggedRecord.h"

#include <algorithm>

#include "model/RecordText.h"

bool TaggedRecordData(const CString& record, std::string_view tag, CString& data)
{
    CString recordTag;
    CString recordData;
    if (!SplitRecordAtColon(record, recordTag, recordData) || recordTag != tag)
        return false;
    // Only a final ";" is the record's end; a record cut short keeps its last field whole.
    if (!recordData.empty() && recordData.back() == ';')
        recordData.pop_back();
    data = std::move(recordData);
    return true;
}

bool SplitRecordFields(const CString& data, std::size_t count, std::vector<CString>& fields)
{
    if (count == 0 || static_cast<std::size_t>(std::count(data.begin(), data.end(), ',')) != count - 1)
        return false;
    std::vector<CString> cut;
    cut.reserve(count);
    std::size_t start = 0;
    for (std::size_t at = data.find(','); at != CString::npos; start = at + 1, at = data.find(',', start))
        cut.push_back(data.substr(start, at - start));
    cut.push_back(data.substr(start));
    fields = std::move(cut);
    return true;
}
