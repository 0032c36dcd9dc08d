/*
 * Exports maps through the same command-line parser and exporter call with real files, and judges
 * the result by return value, output bytes and error text. A test writes its input into a
 * temporary folder of its own, runs the export and reads the output back. The error stream is
 * emptied before each run, so a test that exports twice must look at the first message before the
 * second run.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/MapExporter.h"

namespace {

const std::string kMap =
    "paper:800,600;\r\n"
    "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n"
    "network_symbol:200.000000,40.000000,232.000000,84.000000,title,2,0,139;\r\n"
    "network_link:0,2;\r\n";

class Export : public testing::Test {
protected:
    QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
    void Write(const QString& path, const std::string& bytes) const
    {
        // Opened without text mode, so the \r\n and \n endings the tests depend on reach the disk
        // unchanged. The file closes when this returns, before the export reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string Read(const QString& path) const
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one, which reads as
        // "".
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
    }
    int Run(const QString& out, const QString& in)
    {
        CommandLine line =
            CommandLine::Parse({"--export", out.toStdString(), "--format", "map", in.toStdString()});
        errors.str("");
        return MapExporter::Run(line, errors);
    }

    QTemporaryDir folder;
    std::ostringstream errors;
};

TEST_F(Export, WritesTheMapAgainByteForByte)
{
    Write(Path("in.map"), kMap);
    EXPECT_EQ(Run(Path("out.map"), Path("in.map")), 0) << errors.str();
    EXPECT_EQ(Read(Path("out.map")), kMap);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(Export, NormalisesAForeignFileToTheProgramsOwnOrder)
{
    // Link, basic and paper with bare \n come out as paper and link with \r\n; the basic record
    // has no line in the output.
    Write(Path("in.map"), "network_link:0,2\nbasic:1,2,3,4,t,n,0;\npaper:10,20;\n");
    EXPECT_EQ(Run(Path("out.map"), Path("in.map")), 0);
    EXPECT_EQ(Read(Path("out.map")), "paper:10,20;\r\nnetwork_link:0,2;\r\n");
}

TEST_F(Export, AnUnreadableMapIsOneLineNamingItAndNoOutput)
{
    EXPECT_NE(Run(Path("out.map"), Path("missing.map")), 0);
    std::string message = errors.str();
    EXPECT_NE(message.find(Path("missing.map").toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    // Exactly one line break, so the reason cannot be spread over several lines.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_FALSE(QFile::exists(Path("out.map")));
}

TEST_F(Export, AnUnwritableOutputLeavesNoFileAndKeepsAnOldOne)
{
    Write(Path("in.map"), kMap);
    // The parent folder is never created, so the output cannot be opened.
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

}
