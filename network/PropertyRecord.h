// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "platform/CString.h"

// One property of one symbol as a line of the map file:
// "network_symbol_property:<name>,<key>,<value>;", the three texts escaped as titles are (a name
// given by the program is a decimal number, which escaping leaves as it is). Readers that know
// nothing of properties skip these lines.
struct PropertyRecord {
    CString name;
    CString key;
    CString value;

    CString Save() const;
    // Sets the three texts from a property record; false, with nothing changed, for any other line.
    bool Load(std::string_view record);
    // The same for the data of a record known to have the tag of properties.
    bool LoadData(std::string_view data);
};

// The record of that property appended to out, without a line end: writers of many need no
// record of their own for each.
void AppendPropertyRecord(CString& out, std::string_view name, std::string_view key, std::string_view value);
