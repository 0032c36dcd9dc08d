// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/export/ExportFixture.h"

#include <QDir>

#include "app/export/MapExporter.h"
#include "app/startup/CommandLine.h"

// Runs an export in-process from command-line arguments and returns the exporter's exit code;
// errors is emptied before each run, so a test may run several exports and check each one's
// messages.
QString ExportFixture::Path(const char* name) const
{
    return QDir(folder.path()).filePath(QString::fromLatin1(name));
}

int ExportFixture::Run(const std::vector<std::string>& arguments)
{
    CommandLine line = CommandLine::Parse(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Export) << line.error;
    errors.str("");
    return MapExporter::Run(line.file, line.output, line.format, line.zoom, !line.bandTitles, errors);
}
