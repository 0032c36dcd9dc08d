// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/RecordText.h"

namespace {

constexpr int kBaseFieldCount = 7;

// The value as a record can hold it (six decimals). A value with more is rounded when it is saved
// and could then fall on the other side of an object's size limits when read again, so a map
// saved and read back would not be the map that was saved.
double AsRecorded(double value) { return ParseRecordDouble(FormatRecordDouble(value)); }

// Whether the field is a plain decimal of at most nine digits before the point and six after it.
// Its double is then within a tenth of a millionth of it, so six decimals give the field back and
// the value is as a record holds it already: the second look is saved for every other field.
bool IsAsRecorded(std::string_view field)
{
    std::size_t i = !field.empty() && field[0] == '-' ? 1 : 0;
    const auto digits = [&](std::size_t most) {
        const std::size_t start = i;
        while (i < field.size() && field[i] >= '0' && field[i] <= '9')
            ++i;
        return i > start && i - start <= most;
    };
    if (!digits(9))
        return false;
    if (i < field.size() && field[i] == '.') {
        ++i;
        if (!digits(6))
            return false;
    }
    return i == field.size();
}

}  // namespace

CString CDiagramEntity::FormatRecord() const
{
    return GetTypeName() + ":" + FormatRecordDouble(GetLeft()) + "," + FormatRecordDouble(GetTop()) + "," +
           FormatRecordDouble(GetRight()) + "," + FormatRecordDouble(GetBottom()) + "," +
           EscapeRecordText(GetTitle()) + "," + EscapeRecordText(GetName()) + "," + FormatRecordInt(GetGroup());
}

CString CDiagramEntity::SaveToRecord() const { return FormatRecord() + ";"; }

CString CDiagramEntity::SplitRecordTag(CString& text) const
{
    CString tag;
    CString data;
    if (!SplitRecordAtColon(text, tag, data))
        return CString();
    text = std::move(data);
    return tag;
}

bool CDiagramEntity::ParseFields(CString& text)
{
    std::string_view rest;
    if (!LoadFields(text, rest))
        return false;
    text = CString(rest);
    return true;
}

bool CDiagramEntity::LoadFields(std::string_view data, std::string_view& rest)
{
    if (!data.empty() && data.back() == ';')
        data.remove_suffix(1);
    // The fields after the base ones stay in one piece: the rest of the text exactly as it was.
    std::string_view fields[kBaseFieldCount];
    for (int i = 0; i < kBaseFieldCount; ++i) {
        const std::size_t comma = data.find(',');
        if (comma == std::string_view::npos && i < kBaseFieldCount - 1)
            return false;
        fields[i] = data.substr(0, comma);
        data.remove_prefix(comma == std::string_view::npos ? data.size() : comma + 1);
    }

    double bounds[4];
    for (int i = 0; i < 4; ++i)
        bounds[i] = ParseRecordDouble(fields[i]);
    // An object at nan or infinity could never be seen, reached or saved back as it was read.
    if (!std::all_of(std::begin(bounds), std::end(bounds), [](double value) { return std::isfinite(value); }) ||
        !IsFiniteRecordNumber(fields[6]))
        return false;
    // The bounds first, so that the limits the object has now apply to them.
    for (int i = 0; i < 4; ++i)
        bounds[i] = IsAsRecorded(fields[i]) ? bounds[i] : AsRecorded(bounds[i]);
    SetBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    SetTitle(UnescapeRecordText(CString(fields[4])));
    SetName(UnescapeRecordText(CString(fields[5])));
    SetGroup(ParseRecordInt(fields[6]));
    rest = data;
    return true;
}

bool CDiagramEntity::LoadFromRecord(const CString& record)
{
    CString copy = record;
    return LoadBaseRecord(copy);
}

bool CDiagramEntity::LoadBaseRecord(CString& record)
{
    if (SplitRecordTag(record) != GetTypeName())
        return false;
    return ParseFields(record);
}
