/*
 * Runs a map export in-process: the arguments are parsed, expected to ask for an export, and
 * passed on with the error text of any earlier run cleared.
 */
#include "tests/app/ExportFixture.h"

#include <QDir>

#include "app/CommandLine.h"
#include "app/MapExporter.h"

QString ExportFixture::Path(const char* name) const
{
    return QDir(folder.path()).filePath(QString::fromLatin1(name));
}

int ExportFixture::Run(const std::vector<std::string>& arguments)
{
    CommandLine line = CommandLine::Parse(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Export) << line.error;
    errors.str("");
    return MapExporter::Run(line, errors);
}
