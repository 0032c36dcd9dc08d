#include "network/MapFile.h"

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/UniqueName.h"

namespace {

constexpr std::string_view LINE_END = "\r\n";

// Whether a reader took the line.
bool ReadLine(CNetworkEntityContainer& map, const CString& line)
{
    if (map.LoadFromRecord(line))
        return true;
    if (std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromString(line)) {
        map.Add(std::move(symbol));
        return true;
    }
    auto link = std::make_unique<CNetworkLink>();
    if (!link->LoadFromRecord(line))
        return false;
    map.AddLink(std::move(link));
    return true;
}

void MoveUniqueNamesPastMap(const CNetworkEntityContainer& map)
{
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        MoveUniqueNamePast(entity->GetName());
    // A dangling link end must not be met by a new symbol either.
    for (const auto& link : map.GetLinks()) {
        MoveUniqueNamePast(link->m_from);
        MoveUniqueNamePast(link->m_to);
    }
}

}

CString FormatMapFile(const CNetworkEntityContainer& map)
{
    CString file;
    AppendMapFileLine(file, map.SaveToRecord());
    for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
        AppendMapFileLine(file, entity->SaveToRecord());
    for (const auto& link : map.GetLinks())
        AppendMapFileLine(file, link->SaveToRecord());
    return file;
}

void AppendMapFileLine(CString& file, std::string_view record)
{
    file += record;
    file += LINE_END;
}

CString WriteMapFile(CNetworkEntityContainer& map)
{
    CString file = FormatMapFile(map);
    map.SetModified(false);
    return file;
}

std::size_t ReadMapFile(CNetworkEntityContainer& map, std::string_view bytes)
{
    map.Reset();
    map.RemoveAllLinks();
    std::size_t taken = 0;
    for (std::string_view line : SplitMapFileLines(bytes))
        taken += ReadLine(map, CString(line)) ? 1 : 0;
    MoveUniqueNamesPastMap(map);
    map.SetModified(false);
    return taken;
}

std::vector<std::string_view> SplitMapFileLines(std::string_view bytes)
{
    const char end = bytes.find('\n') != std::string_view::npos ? '\n' : '\r';
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t at = bytes.find(end);
        std::string_view line = bytes.substr(0, at);
        bytes.remove_prefix(at == std::string_view::npos ? bytes.size() : at + 1);
        if (end == '\n' && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}
