// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RecordText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <locale.h>

namespace {

struct Replacement {
    std::string_view plain;
    std::string_view escaped;
};

constexpr Replacement kReplacements[] = {
    {":", "\\colon"},
    {";", "\\semicolon"},
    {",", "\\comma"},
    {"\r\n", "\\newline"},
};

// The white space of the "C" locale, whatever locale the process runs in.
bool IsRecordSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

template <class Starts>
const Replacement* ReplacementWhere(Starts starts)
{
    const Replacement* r = std::find_if(std::begin(kReplacements), std::end(kReplacements), starts);
    return r == std::end(kReplacements) ? nullptr : r;
}

// The bytes that may begin a replaced plain text; most texts hold none.
constexpr auto kMayBeginPlain = [] {
    std::array<bool, 256> may{};
    for (const Replacement& r : kReplacements)
        may[static_cast<unsigned char>(r.plain.front())] = true;
    return may;
}();

// Where, at `from` or after, a plain text to replace may begin; the text's end for nowhere.
std::size_t NextPlain(std::string_view text, std::size_t from)
{
    while (from < text.size() && !kMayBeginPlain[static_cast<unsigned char>(text[from])])
        ++from;
    return from;
}

// The same for an escape word, which begins with a backslash.
std::size_t NextEscaped(std::string_view text, std::size_t from)
{
    const std::size_t at = text.find('\\', from);
    return at == std::string_view::npos ? text.size() : at;
}

// The text appended to out with each piece that from() of a replacement gives replaced by its
// to(), from the left; next() skips to where a piece may begin. Each escape word begins with the
// only backslash it holds and stands for text without one, so no replacement can make or break
// another: one pass gives what replacing each kind in turn would.
template <class Next, class From, class To>
void AppendReplaced(CString& out, std::string_view text, Next next, From from, To to)
{
    std::size_t start = 0;
    for (std::size_t at = next(text, 0); at < text.size();) {
        const std::string_view rest = text.substr(at);
        const Replacement* r = ReplacementWhere([&](const Replacement& r) { return rest.starts_with(from(r)); });
        if (!r) {
            at = next(text, at + 1);
            continue;
        }
        out.append(text, start, at - start);
        out.append(to(*r));
        start = at + from(*r).size();
        at = next(text, start);
    }
    out.append(text, start);
}

std::string_view Plain(const Replacement& r) { return r.plain; }
std::string_view Escaped(const Replacement& r) { return r.escaped; }

}  // namespace

void AppendEscapedRecordText(CString& out, std::string_view text) { AppendReplaced(out, text, NextPlain, Plain, Escaped); }

CString EscapeRecordText(std::string_view text)
{
    CString result;
    result.reserve(text.size());
    AppendEscapedRecordText(result, text);
    return result;
}

CString UnescapeRecordText(std::string_view text)
{
    CString result;
    result.reserve(text.size());
    AppendReplaced(result, text, NextEscaped, Escaped, Plain);
    return result;
}

std::string_view TrimRecordView(std::string_view text)
{
    while (!text.empty() && IsRecordSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsRecordSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

CString TrimRecordText(const CString& text) { return CString(TrimRecordView(text)); }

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

int ParseRecordInt(const CString& text)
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

bool IsFiniteRecordNumber(const CString& text) { return std::isfinite(ParseRecordDouble(text)); }

double ParseRecordDouble(const CString& text)
{
    // An embedded NUL ends the number as any other character that is not part of it would.
    return strtod_l(text.c_str(), nullptr, CLocale());
}
