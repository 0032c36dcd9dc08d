#pragma once

#include <memory>

#include "platform/CObject.h"
#include "platform/CString.h"

// A line between two symbols of a map. It names its symbols and never points at them, so it
// survives everything that replaces symbols by copies with the same names (undo, reading a map).
class CNetworkLink : public CObject {
public:
    CNetworkLink() = default;
    CNetworkLink(CString from, CString to) : m_from(std::move(from)), m_to(std::move(to)) {}

    // "network_link:<from>,<to>;", the names written as they are.
    virtual CString SaveToRecord() const;
    virtual std::unique_ptr<CNetworkLink> Clone() const;
    // Sets both names from a link record; false, with nothing changed, for any other line.
    virtual bool LoadFromRecord(const CString& record);

    CString m_from;
    CString m_to;
};
