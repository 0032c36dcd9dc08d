// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CString.h"

// The fields of a text cut at a one-character separator, with typed access that gives a default
// for a field that is not there. Fields are kept exactly as cut. A text with n separators always
// gives n + 1 fields.
class CFieldSplitter : public CStringArray {
public:
    CFieldSplitter() = default;
    CFieldSplitter(const CString& text, const CString& separator);

    // Replaces the fields by those of the text. Where the separator is found, exactly one character
    // is skipped; an empty separator finds nothing, so the whole text is one field. With a limit
    // above 0 at most that many fields are cut: the last one holds the rest of the text as it is.
    void Split(const CString& text, const CString& separator, int limit = 0);

    int GetSize() const;
    // "" when the index names no field.
    void GetText(int index, CString& text) const;
    // ParseRecordInt of the field; 0 when the index names no field.
    void GetInt(int index, int& value) const;
    // ParseRecordDouble of the field; 0.0 when the index names no field.
    void GetDouble(int index, double& value) const;
    // IsFiniteRecordNumber of the field; true when the index names no field.
    bool IsFinite(int index) const;
};
