// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkLink.h"

#include <algorithm>

#include "model/RecordText.h"

namespace {

// The text cut at its only separator; false unless it holds exactly one (two fields). Counting
// first keeps a hostile line of separators from being cut into millions of fields.
bool SplitInTwo(std::string_view text, char separator, std::string_view& first, std::string_view& second)
{
    if (std::count(text.begin(), text.end(), separator) != 1)
        return false;
    std::size_t at = text.find(separator);
    first = text.substr(0, at);
    second = text.substr(at + 1);
    return true;
}

// The data of a record with that tag, trimmed; false for a line with another tag or not exactly
// one ":".
bool RecordData(std::string_view record, std::string_view tag, std::string_view& data)
{
    std::string_view recordTag;
    if (!SplitInTwo(record, ':', recordTag, data) || TrimRecordView(recordTag) != tag)
        return false;
    data = TrimRecordView(data);
    return true;
}

// Only a final ";" is the record's end; a record cut short keeps its last field whole.
std::string_view WithoutEnd(std::string_view data)
{
    if (!data.empty() && data.back() == ';')
        data.remove_suffix(1);
    return data;
}

}

CString CNetworkLink::SaveToRecord() const { return "network_link:" + m_from + "," + m_to + ";"; }

std::unique_ptr<CNetworkLink> CNetworkLink::Clone() const
{
    return std::make_unique<CNetworkLink>(m_from, m_to, m_label);
}

bool CNetworkLink::LoadFromRecord(const CString& record)
{
    std::string_view data;
    return RecordData(record, "network_link", data) && LoadFromData(data);
}

bool CNetworkLink::LoadFromData(std::string_view data)
{
    std::string_view from;
    std::string_view to;
    if (!SplitInTwo(WithoutEnd(data), ',', from, to))
        return false;
    m_from = CString(from);
    m_to = CString(to);
    return true;
}

CString CNetworkLink::SaveLabelToRecord() const
{
    if (m_label.empty())
        return CString();
    return "network_link_label:" + m_from + "," + m_to + "," + EscapeRecordText(m_label) + ";";
}

bool CNetworkLink::LoadLabelFromRecord(const CString& record)
{
    std::string_view data;
    return RecordData(record, "network_link_label", data) && LoadLabelFromData(data);
}

bool CNetworkLink::LoadLabelFromData(std::string_view data)
{
    data = WithoutEnd(data);
    // The label is escaped, so a label record holds exactly two ",".
    if (std::count(data.begin(), data.end(), ',') != 2)
        return false;
    const std::size_t first = data.find(',');
    const std::size_t last = data.rfind(',');
    m_from = CString(data.substr(0, first));
    m_to = CString(data.substr(first + 1, last - first - 1));
    m_label = UnescapeRecordText(CString(data.substr(last + 1)));
    return true;
}
