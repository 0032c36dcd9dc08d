/*
 * Converts a map file into another file: its bytes are read, parsed into a container, formatted as
 * a map or a picture and written atomically. A failed read, export or write puts one line on the
 * error stream and returns 1. The output is touched only in the last step, so an earlier failure
 * leaves an existing file there alone.
 */
#include "app/MapExporter.h"

#include <QString>

#include "app/CommandLine.h"
#include "app/FileAccess.h"
#include "app/PictureExporter.h"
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
    const QString output = QString::fromStdString(commandLine.output);
    // Only "map" is handled here; any other format name goes to PictureExporter, whose error text
    // becomes the reason in the message below.
    std::optional<std::string> file = commandLine.format == "map"
                                          ? FormatMapFile(map)
                                          : PictureExporter::Export(map, commandLine.format, commandLine.zoom, &error);
    if (!file) {
        errors << "tarnwick: " << QStringLiteral("Cannot export to \"%1\": %2.").arg(output, error).toStdString() << '\n';
        return 1;
    }
    if (!FileAccess::WriteAtomically(output, *file, &error)) {
        errors << "tarnwick: " << error.toStdString() << '\n';
        return 1;
    }
    return 0;
}
