// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "platform/CObject.h"
#include "platform/CString.h"

// A line between two symbols of a map, with an optional label. It names its symbols and never
// points at them, so it survives everything that replaces symbols by copies with the same names
// (undo, reading a map); every copy of a link carries its label.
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
    // The same from the data part of a link record (after the tag's ":", trimmed), read in place.
    bool LoadFromData(std::string_view data);

    // "network_link_label:<from>,<to>,<label>;", the names as in the link record and the label
    // escaped as titles are. A link without a label has no such record: "".
    CString SaveLabelToRecord() const;
    // Sets both names and the label from a label record; false, with nothing changed, for any
    // other line. Readers that know nothing of labels skip these lines.
    bool LoadLabelFromRecord(const CString& record);
    // The same from the data part of a label record, read in place.
    bool LoadLabelFromData(std::string_view data);

    CString m_from;
    CString m_to;
    // Shown at the middle of the line; empty for none.
    CString m_label;
};
