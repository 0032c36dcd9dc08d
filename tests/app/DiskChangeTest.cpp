// SPDX-License-Identifier: GPL-3.0-or-later
// Save onto a map's own file after someone else has changed it on disk: each kind of change
// (size and content, content alone within the same size and time, time alone) makes Save ask,
// and each answer does what it says: Overwrite writes the map, Save As writes it elsewhere and
// leaves the changed file alone, Cancel writes nothing and keeps the map modified. An unchanged
// file and a deleted one are written without a question.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Overwrite = UserPrompts::OverwriteAnswer;

// Starting content for both tests here. Lines end in \r\n because files are compared byte for byte
// with the text the app writes.
const std::string kOpened = "paper:800,600;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n";
// As long as kOpened, other bytes.
const std::string kSameSize = "paper:900,600;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n";
// Shorter than kOpened, so writing it changes the file's size as well as its bytes.
const std::string kOther = "paper:100,100;\r\n";

// Reads both file times first, runs the change, then puts them back with nanosecond precision, so
// a check of size and modification time alone finds no difference. A failed ASSERT here returns
// from this helper but does not end the calling test.
void KeepTime(const QString& path, const std::function<void()>& change)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    change();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

void MoveTime(const QString& path)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    timespec times[2] = {before.st_atim, before.st_mtim};
    // The time goes backwards, so a check that looks just for a newer file would miss it. Five
    // whole seconds also show on a file system with coarse timestamps.
    times[1].tv_sec -= 5;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// One row of the table of changes: apply runs after the document has been opened, and asks tells
// whether Save must then put its question.
struct DiskChange {
    const char* name;
    std::function<void(const QString& path)> apply;
    bool asks;
    // What the file holds after the change (empty: it is gone).
    std::string onDisk;
};

// googletest finds this overload by argument type and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const DiskChange& change, std::ostream* out) { *out << change.name; }

// The onDisk column is read just for rows that ask and were answered Save As or Cancel. In the
// rows without a question, Save replaces or recreates the file.
const DiskChange kChanges[] = {
    {"Unchanged", [](const QString&) {}, false, kOpened},
    {"SizeAndContent", [](const QString& path) { WriteBytes(path, kOther); }, true, kOther},
    {"ContentAloneWithTheSameSizeAndTime",
     [](const QString& path) { KeepTime(path, [&] { WriteBytes(path, kSameSize); }); }, true, kSameSize},
    {"TimeAlone", [](const QString& path) { MoveTime(path); }, true, kOpened},
    {"Deleted", [](const QString& path) { QFile::remove(path); }, false, ""},
};

struct Answer {
    const char* name;
    Overwrite answer;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

const Answer kAnswers[] = {{"Overwrite", Overwrite::Overwrite}, {"SaveAs", Overwrite::SaveAs}, {"Cancel", Overwrite::Cancel}};

// Opens a map from a folder of its own for the pair under test and edits it, so the test body
// starts with a modified document and an untouched file.
class ChangedOnDisk : public testing::TestWithParam<std::tuple<DiskChange, Answer>> {
protected:
    void SetUp() override
    {
        const auto& [change, answer] = GetParam();
        // Gives names such as TimeAlone-Cancel, which keeps the files of different pairs apart.
        folder = app.Path(QStringLiteral("%1-%2").arg(change.name, answer.name));
        QDir().mkpath(folder);
        path = QDir(folder).filePath("map.map");
        WriteBytes(path, kOpened);
        document = app.App().OpenDocumentFile(path);
        ASSERT_NE(document, nullptr);
        // The edit makes the map differ from kOpened; without it a written file could not be told
        // from one left alone.
        app.Place(ID_ADD_PRINTER, 300, 300);
        // Taken after the edit: these are the bytes a successful save must produce.
        onScreen = FormatMapFile(document->m_map);
    }

    void Save()
    {
        app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
        AppHarness::ProcessEvents();
    }

    AppHarness app;
    QString folder;
    QString path;
    CTarnwickDoc* document = nullptr;
    std::string onScreen;
};

TEST_P(ChangedOnDisk, SaveAsksWhenTheFileChangedAndFollowsTheAnswer)
{
    const auto& [change, answer] = GetParam();
    change.apply(path);
    const QString elsewhere = QDir(folder).filePath("elsewhere.map");
    app.Prompts().overwriteAnswers.push_back(answer.answer);
    // Queued for each answer, though just Save As should use it. That gives the Cancel branch a
    // name to prove unwritten.
    app.Prompts().saveFileNames.push_back(elsewhere);

    Save();

    // For the Deleted row, equal bytes at the path mean that Save created the file again.
    if (!change.asks) {
        EXPECT_TRUE(app.Prompts().overwriteQuestions.isEmpty());
        EXPECT_EQ(ReadBytes(path), onScreen);
        EXPECT_FALSE(document->m_map.IsModified());
        return;
    }
    // Comparing the whole list checks both that there was one question and that it named the
    // absolute path.
    EXPECT_EQ(app.Prompts().overwriteQuestions, QStringList{QFileInfo(path).absoluteFilePath()});
    switch (answer.answer) {
    case Overwrite::Overwrite:
        EXPECT_EQ(ReadBytes(path), onScreen);
        EXPECT_FALSE(document->m_map.IsModified());
        break;
    case Overwrite::SaveAs:
        EXPECT_EQ(ReadBytes(path), change.onDisk);
        EXPECT_EQ(ReadBytes(elsewhere), onScreen);
        EXPECT_EQ(document->GetPathName(), QFileInfo(elsewhere).absoluteFilePath());
        EXPECT_FALSE(document->m_map.IsModified());
        break;
    case Overwrite::Cancel:
        EXPECT_EQ(ReadBytes(path), change.onDisk);
        EXPECT_FALSE(QFile::exists(elsewhere));
        EXPECT_TRUE(document->m_map.IsModified());
        break;
    }
    // The map still on screen, whatever was answered.
    EXPECT_EQ(FormatMapFile(document->m_map), onScreen);
    EXPECT_TRUE(app.Prompts().errors.isEmpty());
}

// Five changes times three answers make fifteen tests, with names such as SizeAndContent_SaveAs.
INSTANTIATE_TEST_SUITE_P(Changes, ChangedOnDisk, testing::Combine(testing::ValuesIn(kChanges), testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Has its own suite name because googletest does not let a plain TEST share a suite with a fixture
// class.
TEST(ChangedOnDiskOnce, AfterOverwritingTheNextSaveAsksNoMore)
{
    AppHarness app;
    const QString path = app.Path("once.map");
    WriteBytes(path, kOpened);
    CTarnwickDoc* document = app.App().OpenDocumentFile(path);
    ASSERT_NE(document, nullptr);
    WriteBytes(path, kOther);
    app.Place(ID_ADD_HUB, 300, 300);
    app.Prompts().overwriteAnswers.push_back(Overwrite::Overwrite);
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    // The second edit gives the second save something new to write, so the final comparison fails
    // if that save is skipped. One answer was queued, for the first save.
    app.Place(ID_ADD_HUB, 400, 300);
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(app.Prompts().overwriteQuestions.size(), 1);
    EXPECT_EQ(ReadBytes(path), FormatMapFile(document->m_map));
}

}
