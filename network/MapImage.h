// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/CNetworkLink.h"
#include "platform/CString.h"

class CDiagramEntity;

// A map as it was at one moment, in a form that needs nothing of the live map any more: its
// objects' lines (shared with the formatter that made them) and copies of its links. Another
// thread turns it into the file's bytes while the map goes on being edited.
struct MapImage {
    // What one object writes into the file: its record, and its property lines with their line
    // ends (empty for none), which stand after the link labels.
    struct ObjectLines {
        CString record;
        CString properties;

        static ObjectLines Of(const CDiagramEntity& object);
    };
    using Records = std::vector<std::shared_ptr<const ObjectLines>>;

    CString paperRecord;
    // Shared whole with the formatter, so that taking an image copies no list of records.
    std::shared_ptr<const Records> objectRecords;
    std::vector<CNetworkLink> links;

    // The map file, byte for byte what saving the map at that moment would have written.
    std::string Bytes() const;
};
