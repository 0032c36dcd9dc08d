// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapImage.h"

#include "network/MapFile.h"

std::string MapImage::Bytes() const
{
    CString file;
    AppendMapFileLine(file, paperRecord);
    for (const auto& record : *objectRecords)
        AppendMapFileLine(file, *record);
    std::vector<const CNetworkLink*> linkPointers;
    linkPointers.reserve(links.size());
    for (const CNetworkLink& link : links)
        linkPointers.push_back(&link);
    AppendLinkLines(file, linkPointers);
    return file;
}
