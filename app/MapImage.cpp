/*
 * Builds the map file text in a fixed order, the paper, the objects in drawing order and then the
 * links, one line for each.
 */
#include "app/MapImage.h"

#include "network/CNetworkLink.h"
#include "network/MapFile.h"

std::string MapImage::Bytes() const
{
    CString file;
    AppendMapFileLine(file, paperRecord);
    for (const auto& record : *objectRecords)
        AppendMapFileLine(file, *record);
    for (const auto& [from, to] : links)
        AppendMapFileLine(file, CNetworkLink(from, to).SaveToRecord());
    return file;
}
