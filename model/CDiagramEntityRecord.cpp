// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include "model/CFieldSplitter.h"
#include "model/RecordText.h"

namespace {

constexpr int kBaseFieldCount = 7;

// The value as a record can hold it (six decimals). A value with more is rounded when it is saved
// and could then fall on the other side of an object's size limits when read again, so a map
// saved and read back would not be the map that was saved.
double AsRecorded(double value) { return ParseRecordDouble(FormatRecordDouble(value)); }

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
    CString data = text;
    if (!data.empty() && data.back() == ';')
        data.pop_back();
    // The fields after the base ones stay in one piece: the rest of the text exactly as it was.
    CFieldSplitter fields;
    fields.Split(data, ",", kBaseFieldCount + 1);
    if (fields.GetSize() < kBaseFieldCount)
        return false;
    // An object at nan or infinity could never be seen, reached or saved back as it was read.
    for (int number : {0, 1, 2, 3, 6})
        if (!fields.IsFinite(number))
            return false;

    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    CString title;
    CString name;
    int group = 0;
    fields.GetDouble(0, left);
    fields.GetDouble(1, top);
    fields.GetDouble(2, right);
    fields.GetDouble(3, bottom);
    fields.GetText(4, title);
    fields.GetText(5, name);
    fields.GetInt(6, group);

    // The bounds first, so that the limits the object has now apply to them.
    SetBounds(AsRecorded(left), AsRecorded(top), AsRecorded(right), AsRecorded(bottom));
    SetTitle(UnescapeRecordText(title));
    SetName(UnescapeRecordText(name));
    SetGroup(group);

    fields.GetText(kBaseFieldCount, text);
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
