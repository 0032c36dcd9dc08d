#include "app/MapExporter.h"

#include <QString>

#include "app/CommandLine.h"
#include "app/FileAccess.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"

int MapExporter::Run(const CommandLine& commandLine, std::ostream& errors)
{
    QString error;
    std::optional<std::string> bytes = FileAccess::Read(QString::fromStdString(commandLine.file), &error);
    if (!bytes) {
        errors << "tarnwick: " << error.toStdString() << '\n';
        return 1;
    }
    CNetworkEntityContainer map;
    ReadMapFile(map, *bytes);
    if (!FileAccess::WriteAtomically(QString::fromStdString(commandLine.output), FormatMapFile(map), &error)) {
        errors << "tarnwick: " << error.toStdString() << '\n';
        return 1;
    }
    return 0;
}
