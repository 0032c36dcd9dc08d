// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/MapExporter.h"

#include <QString>

#include <new>

#include "app/export/MapBytes.h"
#include "app/files/FileAccess.h"
#include "app/interchange/InterchangeFile.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"

// Reads, prepares, encodes and writes one map in that order, returning at the first step that
// fails, so the output is touched only once all its bytes are in memory. The local map is filled
// by a reader, may be changed by prepare and is then only read by MapBytes. The steps share error:
// the one that fails sets it, and its line is printed from it.
int MapExporter::Run(const std::string& inputFile, const std::string& outputFile, const std::string& format, double zoom,
                     bool fullTitles, std::ostream& errors, const Preparation& prepare)
{
    const QString input = QString::fromStdString(inputFile);
    QString error;
    CNetworkEntityContainer map;
    map.SetFullTitles(fullTitles);
    if (!inputFile.empty()) {
        std::optional<std::string> bytes = FileAccess::Read(input, &error);
        if (!bytes) {
            errors << "tarnwick: " << error.toStdString() << '\n';
            return 1;
        }
        try {
            const std::string inputFormat = InterchangeFile::FormatOf(input);
            std::size_t skipped = 0;
            // No interchange format means a map file. A file of zero bytes passes as an empty map;
            // one with bytes but a result of 0 is refused.
            if (inputFormat.empty()) {
                // Bytes without one line of a map are some other file, named by mistake: an
                // export of it would be an empty map, and written onto it, would destroy it.
                if (ReadMapFile(map, *bytes) == 0 && !bytes->empty()) {
                    errors << "tarnwick: " << FileAccess::HoldsNoMap(input).toStdString()
                           << "; nothing is exported.\n";
                    return 1;
                }
            } else if (!InterchangeFile::Read(input, inputFormat, *bytes, map, &error, &skipped)) {
                errors << "tarnwick: " << error.toStdString() << '\n';
                return 1;
            } else if (skipped != 0) {
                // Skipped content is only reported: the export goes on and can still return 0.
                errors << "tarnwick: " << InterchangeFile::SkippedSummary(input, skipped).toStdString() << '\n';
            }
        } catch (const std::bad_alloc&) {
            errors << "tarnwick: " << FileAccess::NotEnoughMemory(input).toStdString() << '\n';
            return 1;
        }
    }
    // Empty but present, so that a run without prepare passes the test for failure below and
    // prints no note.
    std::optional<std::string> note = std::string();
    if (prepare)
        note = prepare(map, errors);
    if (!note)
        return 1;
    const QString output = QString::fromStdString(outputFile);
    std::optional<std::string> file;
    try {
        file = MapBytes::Export(map, format, zoom, &error);
    } catch (const std::bad_alloc&) {
        // The throw came before file was assigned, so the test below reports this reason too.
        error = QStringLiteral("not enough memory to export the map");
    }
    if (!file) {
        errors << "tarnwick: " << QStringLiteral("Cannot export to \"%1\": %2.").arg(output, error).toStdString() << '\n';
        return 1;
    }
    if (!FileAccess::WriteAtomically(output, *file, &error)) {
        errors << "tarnwick: " << error.toStdString() << '\n';
        return 1;
    }
    if (!note->empty())
        errors << *note << '\n';
    return 0;
}
