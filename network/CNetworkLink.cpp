// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkLink.h"

#include <algorithm>

#include "model/RecordText.h"

namespace {

// The text cut at its only separator; false unless it holds exactly one (two fields). Counting
// first keeps a hostile line of separators from being cut into millions of fields.
bool SplitInTwo(const CString& text, char separator, CString& first, CString& second)
{
    if (std::count(text.begin(), text.end(), separator) != 1)
        return false;
    std::size_t at = text.find(separator);
    first = text.substr(0, at);
    second = text.substr(at + 1);
    return true;
}

// The data of a record with that tag, trimmed and without its final ";"; false for a line with
// another tag or not exactly one ":".
bool RecordData(const CString& record, const char* tag, CString& data)
{
    CString recordTag;
    if (!SplitInTwo(record, ':', recordTag, data) || TrimRecordText(recordTag) != tag)
        return false;
    data = TrimRecordText(data);
    // Only a final ";" is the record's end; a record cut short keeps its last field whole.
    if (!data.empty() && data.back() == ';')
        data.pop_back();
    return true;
}

}

CString CNetworkLink::SaveToRecord() const { return "network_link:" + m_from + "," + m_to + ";"; }

std::unique_ptr<CNetworkLink> CNetworkLink::Clone() const
{
    return std::make_unique<CNetworkLink>(m_from, m_to, m_label);
}

bool CNetworkLink::LoadFromRecord(const CString& record)
{
    CString data;
    CString from;
    CString to;
    if (!RecordData(record, "network_link", data) || !SplitInTwo(data, ',', from, to))
        return false;
    m_from = std::move(from);
    m_to = std::move(to);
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
    CString data;
    // The label is escaped, so a label record holds exactly two ",".
    if (!RecordData(record, "network_link_label", data) || std::count(data.begin(), data.end(), ',') != 2)
        return false;
    const std::size_t first = data.find(',');
    const std::size_t last = data.rfind(',');
    m_from = data.substr(0, first);
    m_to = data.substr(first + 1, last - first - 1);
    m_label = UnescapeRecordText(data.substr(last + 1));
    return true;
}
