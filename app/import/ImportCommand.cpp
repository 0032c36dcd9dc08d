// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import/ImportCommand.h"

#include <new>

#include "app/import/ImportFiles.h"
#include "network/import/ImportError.h"
#include "network/import/ImportMerge.h"

// Runs an import as reading and then merging, and turns an import error or a lack of memory in
// either step into a line of text for the caller; other exceptions pass through.
ImportCommand::Outcome ImportCommand::Run(CNetworkEntityContainer& map, const std::vector<std::string>& files)
{
    Outcome outcome;
    try {
        // Everything is read before the map is touched.
        const ImportedNetwork network = ReadImportFiles(files);
        const ImportSummary summary = MergeImport(map, network);
        // Set after the merge has returned, so an outcome with an error keeps an empty summary and
        // changed stays false.
        outcome.summary = QString::fromStdString(summary.Text());
        outcome.changed = summary.Changed();
    } catch (const ImportError& error) {
        outcome.error = QString::fromStdString(error.what());
    } catch (const std::bad_alloc&) {
        outcome.error = QStringLiteral("not enough memory to import the files");
    }
    return outcome;
}

QString ImportCommand::FileFilter()
{
    // The filters just narrow what the dialog lists; ReadImportFiles tells the format by content.
    return QStringLiteral("Network data (*.xml *.json *.csv);;nmap XML scans (*.xml);;"
                          "LLDP reports, lldpcli -f xml or -f json (*.xml *.json);;CSV device or link lists (*.csv);;"
                          "All files (*)");
}
