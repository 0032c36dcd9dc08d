// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecordText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// One left-to-right pass; linear in the length of the text.
CString ReplaceAll(const CString& text, const CString& from, const CString& to)
{
    CString result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != CString::npos; found = text.find(from, start)) {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(text, start, CString::npos);
    return result;
}

struct Replacement {
    const char* plain;
    const char* escaped;
};

constexpr Replacement kReplacements[] = {
    {":", "\\colon"},
    {";", "\\semicolon"},
    {",", "\\comma"},
    {"\r\n", "\\newline"},
};

// The white space of the "C" locale, whatever locale the process runs in.
bool IsRecordSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// An optional "-", digits, and optionally "." and more digits: nothing strtod reads otherwise, and
// short enough to be far from the ends of the range of double.
bool IsPlainDecimal(std::string_view text)
{
    constexpr std::size_t kLongest = 40;
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (text.size() > kLongest || !digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

CString EscapeRecordText(const CString& text)
{
    CString result = text;
    for (const Replacement& r : kReplacements)
        result = ReplaceAll(result, r.plain, r.escaped);
    return result;
}

CString UnescapeRecordText(const CString& text)
{
    // Every escape starts with a backslash: most texts have none and need no pass at all.
    if (text.find('\\') == CString::npos)
        return text;
    CString result = text;
    for (const Replacement& r : kReplacements)
        result = ReplaceAll(result, r.escaped, r.plain);
    return result;
}

CString TrimRecordText(const CString& text) { return CString(TrimRecordView(text)); }

std::string_view TrimRecordView(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsRecordSpace(text[begin]))
        ++begin;
    while (end > begin && IsRecordSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool SplitRecordAtColon(const CString& record, CString& tag, CString& data)
{
    // Found rather than split: a line of nothing but colons must not become millions of fields.
    const std::size_t colon = record.find(':');
    if (colon == CString::npos || record.find(':', colon + 1) != CString::npos)
        return false;
    tag = TrimRecordText(record.substr(0, colon));
    data = TrimRecordText(record.substr(colon + 1));
    return true;
}

CString FormatRecordDouble(double value)
{
    // The largest double in fixed notation has 309 digits before the point.
    char buffer[400];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return CString(buffer, result.ptr);
}

CString FormatRecordInt(int value) { return std::to_string(value); }

int ParseRecordInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsRecordSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Bounded just past the range of int, so that any number of digits reads without overflow.
    const long long bound = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), bound);
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

bool IsFiniteRecordNumber(std::string_view text) { return std::isfinite(ParseRecordDouble(text)); }

double ParseRecordDouble(std::string_view text)
{
    // The numbers a map file holds are plain decimals: those read in place, where strtod would
    // need a terminated copy. Both round correctly, so they give the same double.
    if (IsPlainDecimal(text)) {
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    // An embedded NUL ends the number as any other character that is not part of it would.
    return strtod_l(CString(text).c_str(), nullptr, CLocale());
}
