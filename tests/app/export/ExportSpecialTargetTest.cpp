// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line export onto what is not a regular file: /dev/null takes the output and stays a
// device, a named pipe is refused at once (nothing waits for a reader) with one line that names
// it and says what it is, whatever the format.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"

namespace {

const std::string kMap = "paper:100,80;\r\nnetwork_symbol:10.000000,10.000000,42.000000,54.000000,hub,0,0,140;\r\n";

class ExportOntoSpecialFiles : public ExportFixture, public testing::WithParamInterface<const char*> {
protected:
    int Export(const QString& out)
    {
        WriteBytes(Path("in.map"), kMap);
        return Run({"--export", out.toStdString(), "--format", GetParam(), Path("in.map").toStdString()});
    }
};

TEST_P(ExportOntoSpecialFiles, NullDeviceTakesItAndStaysADevice)
{
    EXPECT_EQ(Export("/dev/null"), 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_P(ExportOntoSpecialFiles, ANamedPipeIsRefusedInOneLine)
{
    const QString pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(Export(pipe), 1);
    EXPECT_EQ(errors.str(),
              QStringLiteral("tarnwick: Cannot write the file \"%1\": it is a named pipe (FIFO), not a regular file.\n").arg(pipe).toStdString());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"in.map", "pipe"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportOntoSpecialFiles, testing::Values("map", "png", "svg", "pdf"),
                         [](const auto& info) { return std::string(info.param); });

}
