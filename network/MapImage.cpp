// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapImage.h"

#include "model/CDiagramEntity.h"
#include "network/MapFile.h"

// Formats objects into their file lines and joins those with the paper record and the links into
// the whole file. Bytes reads only what the image holds.
MapImage::ObjectLines MapImage::ObjectLines::Of(const CDiagramEntity& object)
{
    ObjectLines lines{object.SaveToRecord(), {}};
    AppendPropertyLines(lines.properties, object);
    return lines;
}

std::string MapImage::Bytes() const
{
    CString file;
    AppendMapFileLine(file, paperRecord);
    for (const auto& lines : *objectRecords)
        AppendMapFileLine(file, lines->record);
    std::vector<const CNetworkLink*> linkPointers;
    linkPointers.reserve(links.size());
    for (const CNetworkLink& link : links)
        linkPointers.push_back(&link);
    AppendLinkLines(file, linkPointers);
    // A second walk over the same objects, because their property lines follow all the link lines.
    for (const auto& lines : *objectRecords)
        file += lines->properties;
    AppendLinkEndLines(file, linkPointers);
    return file;
}
