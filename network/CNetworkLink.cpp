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

}

CString CNetworkLink::SaveToRecord() const { return "network_link:" + m_from + "," + m_to + ";"; }

std::unique_ptr<CNetworkLink> CNetworkLink::Clone() const { return std::make_unique<CNetworkLink>(m_from, m_to); }

bool CNetworkLink::LoadFromRecord(const CString& record)
{
    CString tag;
    CString data;
    if (!SplitInTwo(record, ':', tag, data) || TrimRecordText(tag) != "network_link")
        return false;
    data = TrimRecordText(data);
    // Only a final ";" is the record's end; a record cut short keeps its last name whole.
    if (!data.empty() && data.back() == ';')
        data.pop_back();
    CString from;
    CString to;
    if (!SplitInTwo(data, ',', from, to))
        return false;
    m_from = std::move(from);
    m_to = std::move(to);
    return true;
}
