// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text tools shared by every record reader and writer. Records are written and read the same way
// whatever locale the process runs in: "." is always the decimal point.

#include <string_view>

#include "platform/CString.h"

// Replaces ":", ";", "," and CR LF (in that order) by "\colon", "\semicolon", "\comma" and
// "\newline", so that a free text can stand in a record. The backslash itself is kept as it is.
CString EscapeRecordText(std::string_view text);
// EscapeRecordText appended to out: for writers that build a line in place.
void AppendEscapedRecordText(CString& out, std::string_view text);
// The reverse replacement, in the same order.
CString UnescapeRecordText(std::string_view text);

// The text without space, tab, CR, LF, vertical tab and form feed at both ends.
CString TrimRecordText(const CString& text);
std::string_view TrimRecordView(std::string_view text);

// Cuts a record at its only ":" into the tag before it and the data after it, each trimmed.
// False, with tag and data untouched, when the record has no ":" or more than one.
bool SplitRecordAtColon(const CString& record, CString& tag, CString& data);

// "%f": fixed point with six decimals.
CString FormatRecordDouble(double value);
// "%i".
CString FormatRecordInt(int value);

// The integer at the start of the text, read as atoi reads it (leading white space, an optional
// sign, the digits up to the first other character; 0 without digits). A value out of range is
// clamped to the nearest int.
int ParseRecordInt(const CString& text);
// The number at the start of the text, read as strtod reads it in the "C" locale (0.0 without a
// number; out of range gives what strtod gives: +-HUGE_VAL or the nearest tiny value).
double ParseRecordDouble(const CString& text);
// False when the text reads as a number that is not finite ("nan", "inf", or beyond the range of
// double): no record holds one, so a record with one is damaged.
bool IsFiniteRecordNumber(const CString& text);
