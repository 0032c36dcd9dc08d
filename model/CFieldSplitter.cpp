// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CFieldSplitter.h"

#include "model/RecordText.h"

// Cuts a text into fields, stored in the inherited string array, and converts them when asked.
// Split does the cutting for the constructor too. The getters check the index first, so a missing
// field gives a default instead of a read outside the array.
CFieldSplitter::CFieldSplitter(const CString& text, const CString& separator) { Split(text, separator); }

void CFieldSplitter::Split(const CString& text, const CString& separator, int limit)
{
    clear();
    // Positions into the text instead of a shrinking copy keep the split linear in its length.
    std::size_t start = 0;
    if (!separator.empty()) {
        // With limit 3, "a,b,c,d" is cut twice, then two fields are stored and "c,d" is left as
        // the last.
        for (std::size_t found = text.find(separator); found != CString::npos && (limit <= 0 || GetSize() < limit - 1);
             found = text.find(separator, start)) {
            emplace_back(text, start, found - start);
            start = found + 1;
        }
    }
    // Runs in every case: an empty text gives one empty field, and "a," gives "a" and an empty
    // one.
    emplace_back(text, start, CString::npos);
}

int CFieldSplitter::GetSize() const { return static_cast<int>(size()); }

void CFieldSplitter::GetText(int index, CString& text) const
{
    text = (index >= 0 && index < GetSize()) ? (*this)[index] : CString();
}

void CFieldSplitter::GetInt(int index, int& value) const
{
    value = (index >= 0 && index < GetSize()) ? ParseRecordInt((*this)[index]) : 0;
}

void CFieldSplitter::GetDouble(int index, double& value) const
{
    value = (index >= 0 && index < GetSize()) ? ParseRecordDouble((*this)[index]) : 0.0;
}

bool CFieldSplitter::IsFinite(int index) const
{
    return index < 0 || index >= GetSize() || IsFiniteRecordNumber((*this)[index]);
}
