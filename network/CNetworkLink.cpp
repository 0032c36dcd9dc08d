// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CNetworkLink.h"

#include <array>

#include "model/RecordText.h"
#include "network/TaggedRecord.h"

// Turns a link into as many as three text records and reads them back: the pair of names, the
// middle label, and the two end labels. Every record repeats both names, so each can be read
// alone. A loader sets the names and its own labels and leaves the other labels as they were.
CString CNetworkLink::SaveToRecord() const { return "network_link:" + m_from + "," + m_to + ";"; }

// A subclass must override this, or its clone is a plain CNetworkLink.
std::unique_ptr<CNetworkLink> CNetworkLink::Clone() const { return std::make_unique<CNetworkLink>(*this); }

bool CNetworkLink::LoadFromRecord(const CString& record)
{
    std::string_view data;
    std::array<std::string_view, 2> fields;
    // The tag test comes first because it fills data, which the split then reads.
    if (!TaggedRecordData(record, "network_link", data) || !SplitRecordFields(data, fields))
        return false;
    m_from = fields[0];
    m_to = fields[1];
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
    std::array<std::string_view, 3> fields;
    // The label is escaped, so a label record holds exactly two ",".
    if (!TaggedRecordData(record, "network_link_label", data) || !SplitRecordFields(data, fields))
        return false;
    m_from = fields[0];
    m_to = fields[1];
    m_label = UnescapeRecordText(fields[2]);
    return true;
}

CString CNetworkLink::SaveEndsToRecord() const
{
    if (!HasEndLabels())
        return CString();
    // An unset end still takes its field, keeping the count at four: from a to b with only m_toEnd
    // set to x gives "network_link_ends:a,b,,x;".
    return "network_link_ends:" + m_from + "," + m_to + "," + EscapeRecordText(m_fromEnd) + "," +
           EscapeRecordText(m_toEnd) + ";";
}

bool CNetworkLink::LoadEndsFromRecord(std::string_view record)
{
    std::string_view data;
    std::array<std::string_view, 4> fields;
    if (!TaggedRecordData(record, "network_link_ends", data) || !SplitRecordFields(data, fields))
        return false;
    m_from = fields[0];
    m_to = fields[1];
    m_fromEnd = UnescapeRecordText(fields[2]);
    m_toEnd = UnescapeRecordText(fields[3]);
    return true;
}
