// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "platform/CObject.h"
#include "platform/CString.h"

// A line between two symbols of a map, with optional labels: one at its middle and one near each
// end (the port or interface at that symbol). It names its symbols and never points at them, so
// it survives everything that replaces symbols by copies with the same names (undo, reading a
// map); every copy of a link carries its labels.
class CNetworkLink : public CObject {
public:
    CNetworkLink() = default;
    CNetworkLink(CString from, CString to, CString label = CString())
        : m_from(std::move(from)), m_to(std::move(to)), m_label(std::move(label))
    {
    }

    // "network_link:<from>,<to>;", the names written as they are.
    virtual CString SaveToRecord() const;
    virtual std::unique_ptr<CNetworkLink> Clone() const;
    // Sets both names from a link record; false, with nothing changed, for any other line.
    virtual bool LoadFromRecord(const CString& record);

    // "network_link_label:<from>,<to>,<label>;", the names as in the link record and the label
    // escaped as titles are. A link without a label has no such record: "".
    CString SaveLabelToRecord() const;
    // Sets both names and the label from a label record; false, with nothing changed, for any
    // other line. Readers that know nothing of labels skip these lines.
    bool LoadLabelFromRecord(const CString& record);

    // "network_link_ends:<from>,<to>,<from end>,<to end>;", the names as in the link record and
    // the end labels escaped as titles are. A link without end labels has no such record: "".
    CString SaveEndsToRecord() const;
    // Sets both names and both end labels from an ends record; false, with nothing changed, for
    // any other line.
    bool LoadEndsFromRecord(std::string_view record);
    // Either end label is set.
    bool HasEndLabels() const { return !m_fromEnd.empty() || !m_toEnd.empty(); }
    // Any label at all, at the middle or at an end.
    bool HasLabels() const { return !m_label.empty() || HasEndLabels(); }

    CString m_from;
    CString m_to;
    // Shown at the middle of the line; empty for none.
    CString m_label;
    // Shown near the symbol named m_from, and near the one named m_to; empty for none.
    CString m_fromEnd;
    CString m_toEnd;
};

// The three labels of a link, as the label dialog shows them: the end at the symbol named m_from,
// the middle, the end at the symbol named m_to.
struct LinkLabels {
    CString fromEnd;
    CString middle;
    CString toEnd;

    static LinkLabels Of(const CNetworkLink& link) { return {link.m_fromEnd, link.m_label, link.m_toEnd}; }
    bool operator==(const LinkLabels&) const = default;
};
