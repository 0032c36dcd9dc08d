// SPDX-License-Identifier: GPL-3.0-or-later
// A map whose file the user may not write: Save asks "NAME is write-protected" and offers Save
// As, never replacing the file; the command line refuses to export onto it in one line.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"

namespace {

using Answer = UserPrompts::ProtectedAnswer;

// Sixteen bytes that serve twice: as the protected file's whole content, and as the start expected
// of the saved copy.
const std::string kOld = "paper:800,600;\r\n";

// The file type is masked off, so a regular file's 0100444 compares equal to 0444.
mode_t ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

class WriteProtectedSave : public testing::Test {
protected:
    // The bytes go in before the mode drops to 0444. The symbol is placed after the map is opened,
    // which leaves the document with a change to save.
    void SetUp() override
    {
        path = app.Path("net.map");
        WriteBytes(path, kOld);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        ASSERT_NE(app.App().OpenDocumentFile(path), nullptr);
        app.Place(ID_ADD_SERVER, 100, 100);
    }

    AppHarness app;
    QString path;
};

TEST_F(WriteProtectedSave, CancelKeepsTheFileAndTheChanges)
{
    // No answer is queued for the question here, and the outcome has to be that of Cancel.
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(app.Prompts().protectedQuestions, QStringList{path});
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_TRUE(app.ActiveDocument()->m_map.IsModified());
    EXPECT_TRUE(app.Prompts().errors.isEmpty());
}

TEST_F(WriteProtectedSave, SaveAsWritesTheMapElsewhere)
{
    // Both answers are queued before the command, because the prompts are answered while OnCommand
    // runs.
    app.Prompts().protectedAnswers.push_back(Answer::SaveAs);
    const QString other = app.Path("copy.map");
    app.Prompts().saveFileNames.push_back(other);
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(path), kOld);
    // The paper line comes out unchanged at the start, and the placed symbol accounts for the
    // extra bytes.
    EXPECT_EQ(ReadBytes(other).substr(0, kOld.size()), kOld);
    EXPECT_GT(ReadBytes(other).size(), kOld.size());
    EXPECT_EQ(app.ActiveDocument()->GetPathName(), other);
    EXPECT_FALSE(app.ActiveDocument()->m_map.IsModified());
}

TEST_F(WriteProtectedSave, AWritableFileAgainSavesWithoutAsking)
{
    // The map was opened while its file was still 0444, so the protection has to be looked up at
    // the time of saving and not remembered from opening.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(app.Prompts().protectedQuestions.isEmpty());
    EXPECT_GT(ReadBytes(path).size(), kOld.size());
}

using WriteProtectedExport = ExportFixture;

TEST_F(WriteProtectedExport, IsRefusedInOneLine)
{
    WriteBytes(Path("in.map"), "paper:1,2;\r\n");
    // The name stays net.map while the format changes. The mode is set back to 0644 at the end of
    // each turn, or the next WriteBytes could fail for an ordinary user.
    for (const char* format : {"map", "png", "svg", "pdf"}) {
        WriteBytes(Path("net.map"), kOld);
        ASSERT_EQ(::chmod(QFile::encodeName(Path("net.map")).constData(), 0444), 0);
        EXPECT_EQ(Run({"--export", Path("net.map").toStdString(), "--format", format, Path("in.map").toStdString()}), 1);
        // The whole error text is compared, so a second line, or a message kept from the turn
        // before, fails the test.
        EXPECT_EQ(errors.str(), "tarnwick: Cannot write the file \"" + Path("net.map").toStdString() + "\": it is write-protected.\n");
        EXPECT_EQ(ReadBytes(Path("net.map")), kOld);
        EXPECT_EQ(ModeOf(Path("net.map")), 0444u);
        ::chmod(QFile::encodeName(Path("net.map")).constData(), 0644);
    }
}

}
