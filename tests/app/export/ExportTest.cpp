// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"

namespace {

// Exports maps to the map format and checks the exit code, the reported text and the files left on
// disk. Each test puts its input in the temporary folder or names a special file, runs the export
// through the command-line parser, then reads back the output and errors. This map is already in
// the form the exporter writes, paper first and CR LF after each record, so an export must return
// the same bytes.
const std::string kMap =
    "paper:800,600;\r\n"
    "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n"
    "network_symbol:200.000000,40.000000,232.000000,84.000000,title,2,0,139;\r\n"
    "network_link:0,2;\r\n";

class Export : public ExportFixture {
protected:
    // The output comes first, then the input. This overload hides the fixture's Run, so the call
    // inside needs the class name in front.
    int Run(const QString& out, const QString& in)
    {
        return ExportFixture::Run({"--export", out.toStdString(), "--format", "map", in.toStdString()});
    }
};

TEST_F(Export, WritesTheMapAgainByteForByte)
{
    WriteBytes(Path("in.map"), kMap);
    EXPECT_EQ(Run(Path("out.map"), Path("in.map")), 0) << errors.str();
    EXPECT_EQ(ReadBytes(Path("out.map")), kMap);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(Export, NormalisesAForeignFileToTheProgramsOwnOrder)
{
    // The link comes before the paper, lines end in a bare LF and a basic record lies between: the
    // output has the paper first, CR LF line ends and no basic record, but keeps the link although
    // the file holds no symbols.
    WriteBytes(Path("in.map"), "network_link:0,2\nbasic:1,2,3,4,t,n,0;\npaper:10,20;\n");
    EXPECT_EQ(Run(Path("out.map"), Path("in.map")), 0);
    EXPECT_EQ(ReadBytes(Path("out.map")), "paper:10,20;\r\nnetwork_link:0,2;\r\n");
}

TEST_F(Export, AnUnreadableMapIsOneLineNamingItAndNoOutput)
{
    EXPECT_NE(Run(Path("out.map"), Path("missing.map")), 0);
    std::string message = errors.str();
    EXPECT_NE(message.find(Path("missing.map").toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    // One newline in all means that the message is a single line, ended by its own line break.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_FALSE(QFile::exists(Path("out.map")));
}

TEST_F(Export, AnUnwritableOutputLeavesNoFileAndKeepsAnOldOne)
{
    WriteBytes(Path("in.map"), kMap);
    // The parent folder does not exist, and the export must not create it to make room for the
    // file.
    QString out = Path("no-such-folder/out.map");
    EXPECT_NE(Run(out, Path("in.map")), 0);
    EXPECT_NE(errors.str().find(out.toStdString()), std::string::npos) << errors.str();
    EXPECT_FALSE(QFile::exists(out));

    // A folder in the way of the output: reported, and the folder is left alone.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    EXPECT_NE(Run(Path("taken"), Path("in.map")), 0);
    EXPECT_NE(errors.str().find("taken"), std::string::npos);
    EXPECT_TRUE(QFileInfo(Path("taken")).isDir());
    EXPECT_TRUE(QDir(Path("taken")).isEmpty());
}

TEST_F(Export, RefusesWhatIsNotARegularFileAtOnceInOneLine)
{
    // A device never ends and a pipe without a writer never comes: both were waited for.
    ASSERT_EQ(mkfifo(Path("pipe").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {QStringLiteral("/dev/zero"), "it is a device, not a file"},
        {QStringLiteral("/dev/urandom"), "it is a device, not a file"},
        {Path("pipe"), "it is a pipe, not a file"},
        {Path("folder"), "it is a folder"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(Path("out.map"), c.path), 1) << c.path.toStdString();
        // The whole text can be compared in every round because each run starts with errors empty.
        EXPECT_EQ(errors.str(), "tarnwick: Cannot open the file \"" + c.path.toStdString() + "\": " + c.reason + ".\n");
        EXPECT_FALSE(QFile::exists(Path("out.map")));
    }
}

TEST_F(Export, ReadsAMapThroughALinkToIt)
{
    WriteBytes(Path("in.map"), kMap);
    // The link itself is not a regular file but its target is, so the refusal must go by what the
    // path leads to.
    ASSERT_TRUE(QFile::link(Path("in.map"), Path("link.map")));
    EXPECT_EQ(Run(Path("out.map"), Path("link.map")), 0) << errors.str();
    EXPECT_EQ(ReadBytes(Path("out.map")), kMap);
}

TEST_F(Export, AFileLargerThanTheMemoryEndsInOneLineSayingSo)
{
    HugeSparseFile huge;
    // An empty path means that the sparse file could not be made, so the test is skipped, not
    // failed.
    if (huge.Path().isEmpty())
        GTEST_SKIP() << "no file system here holds a sparse file of a petabyte";
    EXPECT_EQ(Run(Path("out.map"), huge.Path()), 1);
    EXPECT_EQ(errors.str(),
              "tarnwick: Cannot read the file \"" + huge.Path().toStdString() + "\": not enough memory to read it.\n");
    EXPECT_FALSE(QFile::exists(Path("out.map")));
}

}
