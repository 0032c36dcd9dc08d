#include "network/CNetworkLink.h"

#include "model/CFieldSplitter.h"
#include "model/RecordText.h"

CString CNetworkLink::SaveToRecord() const { return "network_link:" + m_from + "," + m_to + ";"; }

std::unique_ptr<CNetworkLink> CNetworkLink::Clone() const { return std::make_unique<CNetworkLink>(m_from, m_to); }

bool CNetworkLink::LoadFromRecord(const CString& record)
{
    CFieldSplitter parts(record, ":");
    if (parts.GetSize() != 2)
        return false;
    CString tag;
    CString data;
    parts.GetText(0, tag);
    parts.GetText(1, data);
    if (TrimRecordText(tag) != "network_link")
        return false;
    data = TrimRecordText(data);
    // Only a final ";" is the record's end; a record cut short keeps its last name whole.
    if (!data.empty() && data.back() == ';')
        data.pop_back();
    CFieldSplitter names(data, ",");
    if (names.GetSize() != 2)
        return false;
    names.GetText(0, m_from);
    names.GetText(1, m_to);
    return true;
}
