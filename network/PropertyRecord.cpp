// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/PropertyRecord.h"

#include <vector>

#include "model/RecordText.h"
#include "network/TaggedRecord.h"

CString PropertyRecord::Save() const
{
    return "network_symbol_property:" + EscapeRecordText(name) + "," + EscapeRecordText(key) + "," +
           EscapeRecordText(value) + ";";
}

bool PropertyRecord::Load(const CString& record)
{
    CString data;
    std::vector<CString> fields;
    if (!TaggedRecordData(record, "network_symbol_property", data) || !SplitRecordFields(data, 3, fields))
        return false;
    name = UnescapeRecordText(fields[0]);
    key = UnescapeRecordText(fields[1]);
    value = UnescapeRecordText(fields[2]);
    return true;
}
