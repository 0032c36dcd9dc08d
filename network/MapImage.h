// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/CNetworkLink.h"
#include "platform/CString.h"

// A map as it was at one moment, in a form that needs nothing of the live map any more: its
// records (shared with the formatter that made them) and copies of its links. Another thread turns
// it into the file's bytes while the map goes on being edited.
struct MapImage {
    using Records = std::vector<std::shared_ptr<const CString>>;

    CString paperRecord;
    // Shared whole with the formatter, so that taking an image copies no list of records.
    std::shared_ptr<const Records> objectRecords;
    std::vector<CNetworkLink> links;

    // The map file, byte for byte what saving the map at that moment would have written.
    std::string Bytes() const;
};
