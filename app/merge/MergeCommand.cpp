// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/merge/MergeCommand.h"

#include <QString>

#include <new>
#include <optional>

#include "app/files/FileAccess.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"
#include "network/interchange/PlainMap.h"
#include "network/merge/MapMerge.h"

namespace {

// Git takes any status but 0 as a conflict; the manual page gives 1 to every failure.
constexpr int kConflicts = 1;
constexpr int kFailed = 1;

// The map in the file; an empty file is an empty map (git gives one as the base of a map added
// on both sides).
std::optional<PlainMap> ReadMap(const std::string& file, std::ostream& errors)
{
    const QString path = QString::fromStdString(file);
    QString error;
    std::optional<std::string> bytes = FileAccess::Read(path, &error);
    if (!bytes) {
        errors << "tarnwick: " << error.toStdString() << '\n';
        return std::nullopt;
    }
    CNetworkEntityContainer map;
    if (ReadMapFile(map, *bytes) == 0 && !bytes->empty()) {
        errors << "tarnwick: " << FileAccess::HoldsNoMap(path).toStdString() << ".\n";
        return std::nullopt;
    }
    return PlainMap::Of(map);
}

}

int MergeCommand::Run(const std::string& base, const std::string& ours, const std::string& theirs, std::ostream& errors)
{
    try {
        const std::optional<PlainMap> baseMap = ReadMap(base, errors);
        const std::optional<PlainMap> ourMap = ReadMap(ours, errors);
        const std::optional<PlainMap> theirMap = ReadMap(theirs, errors);
        if (!baseMap || !ourMap || !theirMap)
            return kFailed;
        const MapMergeResult merged = MergeMaps(*baseMap, *ourMap, *theirMap);
        CNetworkEntityContainer map;
        merged.map.BuildInto(map);
        QString error;
        if (!FileAccess::WriteAtomically(QString::fromStdString(ours), FormatMapFile(map), &error)) {
            errors << "tarnwick: " << error.toStdString() << '\n';
            return kFailed;
        }
        for (const std::string& conflict : merged.conflicts)
            errors << conflict << '\n';
        return merged.conflicts.empty() ? 0 : kConflicts;
    } catch (const std::bad_alloc&) {
        errors << "tarnwick: not enough memory to merge the maps\n";
        return kFailed;
    }
}
