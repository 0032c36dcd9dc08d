// SPDX-License-Identifier: GPL-3.0-or-later
// The command line refuses an input that holds no map (bytes, but not one line of a map), for
// every format and for printing: one line naming the file, a failing exit, and nothing written,
// least of all over the input itself. An empty file and the map of an empty paper are maps.

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"

namespace {

struct NoMap {
    const char* name;
    std::string bytes;
};

void PrintTo(const NoMap& input, std::ostream* out) { *out << input.name; }

const NoMap kNoMaps[] = {
    {"Notes", "notes\n"},
    {"OnlyLineEnds", "\r\n\r\n"},
    {"RecordOfAnotherKind", "basic:1,2,3,4,t,n,0;\r\n"},
    {"DamagedRecords", "network_symbol:nan,0,32,44,t,n,0,143;\r\npaper:800;\r\n"},
    {"Binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
};

class NoMapInput : public ExportFixture, public testing::WithParamInterface<std::tuple<NoMap, const char*>> {};

TEST_P(NoMapInput, IsRefusedInOneLineAndNothingIsWritten)
{
    const auto& [input, format] = GetParam();
    const QString path = Path("notes.txt");
    WriteBytes(path, input.bytes);
    const std::string expected = "tarnwick: \"" + path.toStdString() + "\" holds no map; nothing is exported.\n";
    // Onto a file of its own, and onto the input itself.
    for (const QString& out : {Path("out"), path}) {
        EXPECT_EQ(Run({"--export", out.toStdString(), "--format", format, path.toStdString()}), 1);
        EXPECT_EQ(errors.str(), expected);
        EXPECT_EQ(ReadBytes(path), input.bytes);
        EXPECT_FALSE(QFile::exists(Path("out")));
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, NoMapInput,
                         testing::Combine(testing::ValuesIn(kNoMaps), testing::Values("map", "png", "svg", "pdf")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

using NoMapExport = ExportFixture;

TEST_F(NoMapExport, AHundredMegabyteLineIsRefusedToo)
{
    const QString path = Path("huge.txt");
    const std::string bytes(100 * 1024 * 1024, 'x');
    WriteBytes(path, bytes);
    EXPECT_EQ(Run({"--export", path.toStdString(), "--format", "map", path.toStdString()}), 1);
    EXPECT_EQ(errors.str(), "tarnwick: \"" + path.toStdString() + "\" holds no map; nothing is exported.\n");
    EXPECT_EQ(QFileInfo(path).size(), static_cast<qint64>(bytes.size()));
}

TEST_F(NoMapExport, AnEmptyFileAndAnEmptyPaperAreMaps)
{
    for (const std::string bytes : {"", "paper:0,0;\r\n", "paper:0,0;"}) {
        const QString path = Path("empty.map");
        WriteBytes(path, bytes);
        EXPECT_EQ(Run({"--export", path.toStdString(), "--format", "map", path.toStdString()}), 0) << errors.str();
        EXPECT_EQ(ReadBytes(path), "paper:0,0;\r\n");
    }
}

// Printing reads the map as the window does, but nobody is there to answer its question.
TEST_F(NoMapExport, PrintingRefusesItInOneLine)
{
    const QString path = Path("notes.txt");
    WriteBytes(path, "notes\n");
    QProcess program;
    program.start(TARNWICK_PROGRAM, {"--print", path, "-platform", "offscreen"});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              "tarnwick: \"" + path.toStdString() + "\" holds no map; nothing is printed.\n");
    EXPECT_EQ(ReadBytes(path), "notes\n");
}

}
