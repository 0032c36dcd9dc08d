// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/PropertyRecord.h"

#include <array>

#include "model/RecordText.h"
#include "network/TaggedRecord.h"

// Turns one symbol property into a tagged text record and back. Each text is escaped on its own,
// which leaves the separators between them bare; Load checks the tag and leaves the split to
// LoadData.
void AppendPropertyRecord(CString& out, std::string_view name, std::string_view key, std::string_view value)
{
    out += "network_symbol_property:";
    AppendEscapedRecordText(out, name);
    out += ',';
    AppendEscapedRecordText(out, key);
    out += ',';
    AppendEscapedRecordText(out, value);
    out += ';';
}

CString PropertyRecord::Save() const
{
    CString record;
    AppendPropertyRecord(record, name, key, value);
    return record;
}

bool PropertyRecord::Load(std::string_view record)
{
    std::string_view data;
    return TaggedRecordData(record, "network_symbol_property", data) && LoadData(data);
}

bool PropertyRecord::LoadData(std::string_view data)
{
    std::array<std::string_view, 3> fields;
    if (!SplitRecordFields(data, fields))
        return false;
    // Unescaping waits until the split has succeeded, so text restored here cannot be taken for a
    // separator.
    name = UnescapeRecordText(fields[0]);
    key = UnescapeRecordText(fields[1]);
    value = UnescapeRecordText(fields[2]);
    return true;
}
