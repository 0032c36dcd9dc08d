// SPDX-License-Identifier: GPL-3.0-or-later
// Autosave and recovery with the real application on Qt's offscreen platform, the quiet time made
// short through the settings: the recovery file appears once the map has been quiet, holds
// exactly the map on screen, and goes when the map is saved or closed without saving; a signal
// writes it at once; a second program leaves a live program's files alone and offers those of
// one that has ended; a restored map opens modified under its original path (or untitled) and
// saves byte for byte what was on screen.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <unistd.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/recovery/AutosaveManager.h"
#include "app/recovery/RecoveryStore.h"
#include "network/CNetworkEditor.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Choice = UserPrompts::RecoveryChoice;

// The map as it lies on disk. The tests that open it add symbols afterwards, so a recovered map
// can be told from the file it came from.
const std::string kOpened = "paper:800,600;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n";

// Gives each test its own data folder and reads the recovery folder from outside the application,
// as files. Tests poll these readers through WaitFor, because the files come and go some time
// after the action that causes it.
class Autosave : public testing::Test {
protected:
    // Runs before the test body creates its AppHarness, so the short quiet time is already in the
    // settings when the application starts.
    void SetUp() override { AppHarness::PrepareQuickAutosaveTest(); }

    QString Recovery() const { return QDir(data.Path()).filePath("tarnwick/recovery"); }
    // A folder that does not exist yet gives an empty list, so this can be polled before the first
    // file is written.
    QStringList Files(const QString& pattern) const { return QDir(Recovery()).entryList({pattern}, QDir::Files); }
    // Empty for no map file and also for two or more, so a wait for a non-empty result also
    // demands that exactly one map is there.
    QString OnlyMap() const { return Files("*.map").size() == 1 ? QDir(Recovery()).filePath(Files("*.map")[0]) : QString(); }
    // The record shares the map's base name: dropping the four characters of ".map" and adding
    // ".json" gives its path. Call this only once OnlyMap() names a file, since chopped(4) needs
    // four characters to drop; the waits test that first and rely on && to stop there.
    QJsonObject SideRecord() const
    {
        // Not there yet while the writer is between the map and its record.
        QFile record(OnlyMap().chopped(4) + ".json");
        return record.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(record.readAll()).object() : QJsonObject();
    }
    // A missing map reads as an empty string, which never equals a formatted map, so a comparison
    // inside a wait just fails until the file is there.
    std::string MapBytes() const
    {
        QFile map(OnlyMap());
        return map.open(QIODevice::ReadOnly) ? map.readAll().toStdString() : std::string();
    }
    // The program ends as after a kill: nothing asked, nothing removed, its lock gone.
    static void Crash(std::unique_ptr<AppHarness>& app)
    {
        // KeepFiles() has to come before the reset, because the reset is what ends the program.
        // The caller's pointer is null afterwards.
        app->App().GetAutosave()->KeepFiles();
        app.reset();
    }
    // A program opens the map file of that name, places a modem, has its recovery file written
    // and is killed. The file's path and the map that was on screen.
    std::pair<QString, std::string> EditAndCrash(const QString& name)
    {
        auto before = std::make_unique<AppHarness>();
        const QString file = before->Path(name);
        WriteBytes(file, kOpened);
        // EXPECT rather than ASSERT, because googletest's fatal assertions return without a value
        // and so cannot stand in a function that returns a pair.
        EXPECT_NE(before->App().OpenDocumentFile(file), nullptr);
        before->Place(ID_ADD_MODEM, 300, 300);
        const std::string onScreen = FormatMapFile(before->ActiveDocument()->m_map);
        // Waits for the record as well as the map. A crash between the two would leave a map
        // without its record, which is not the state the callers want to start from.
        EXPECT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty() && MapBytes() == onScreen && !SideRecord().isEmpty(); }));
        Crash(before);
        return {file, onScreen};
    }

    // Belongs to the fixture and so outlives every AppHarness in a test body. That is how a second
    // program finds the files the first one left.
    TestDataFolder data;
};

TEST_F(Autosave, TheRecoveryFileAppearsAfterTheQuietTimeHoldsTheMapAndGoesOnSave)
{
    AppHarness app;
    app.Place(ID_ADD_SERVER, 100, 100);
    app.Place(ID_ADD_CLIENT, 200, 100);
    CTarnwickDoc* document = app.ActiveDocument();
    const std::string onScreen = FormatMapFile(document->m_map);
    // Comparing the bytes, not just the presence of a file, makes sure that both symbols are in it
    // and that the write is complete.
    ASSERT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty() && MapBytes() == onScreen && !SideRecord().isEmpty(); }))
        << "no recovery file with the map appeared";
    EXPECT_EQ(SideRecord().value("original").toString(), "untitled");
    EXPECT_EQ(SideRecord().value("title").toString(), "Tarnwi1");
    // The harness runs the application inside the test process, so the pid recorded is the test's
    // own. It is stored as a string.
    EXPECT_EQ(SideRecord().value("pid").toString(), QString::number(::getpid()));
    EXPECT_TRUE(QDateTime::fromString(SideRecord().value("time").toString(), Qt::ISODateWithMs).isValid());

    // An untitled map has no path to save under, so the file name is queued before the command
    // that asks for it.
    app.Prompts().saveFileNames.push_back(app.Path("autosaved.map"));
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(app.Path("autosaved.map")), onScreen);
    EXPECT_TRUE(WaitFor([&] { return Files("*.map").isEmpty() && Files("*.json").isEmpty(); })) << "the recovery file stayed";
}

TEST_F(Autosave, ALaterChangeIsWrittenAgain)
{
    AppHarness app;
    app.Place(ID_ADD_SERVER, 100, 100);
    // Waiting for the first file here means that the hub can only get into it by a second write.
    // OnlyMap() below also requires that this write leaves no second map file beside the first.
    ASSERT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty(); }));
    app.Place(ID_ADD_HUB, 300, 100);
    const std::string onScreen = FormatMapFile(app.ActiveDocument()->m_map);
    EXPECT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty() && MapBytes() == onScreen; }));
}

struct CloseAnswer {
    const char* name;
    UserPrompts::SaveAnswer answer;
    bool recoveryStays;
};

// googletest finds PrintTo by the argument's type, so it must stay in the namespace of
// CloseAnswer. Without it a failure would show the parameter as raw bytes.
void PrintTo(const CloseAnswer& answer, std::ostream* out) { *out << answer.name; }

class AutosaveClose : public Autosave, public testing::WithParamInterface<CloseAnswer> {};

TEST_P(AutosaveClose, ADiscardedCloseRemovesTheRecoveryFileACancelledOneKeepsIt)
{
    AppHarness app;
    app.Place(ID_ADD_SERVER, 100, 100);
    ASSERT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty(); }));
    // The answer is queued first, as the close command asks its question while it runs.
    app.Prompts().saveAnswers.push_back(GetParam().answer);
    app.App().GetMainFrame()->OnCommand(ID_FILE_CLOSE);
    AppHarness::ProcessEvents();
    // After Cancel the document must still be open with its file in place. After No the removal is
    // waited for, as it need not be finished when the command returns.
    if (GetParam().recoveryStays) {
        EXPECT_FALSE(OnlyMap().isEmpty());
        EXPECT_NE(app.ActiveDocument(), nullptr);
    } else {
        EXPECT_TRUE(WaitFor([&] { return Files("*.map").isEmpty() && Files("*.json").isEmpty(); }));
    }
}

// The last argument turns the parameter's name into the test's suffix. googletest accepts only
// letters, digits and underscores there, and each name must be unique in the suite.
INSTANTIATE_TEST_SUITE_P(Answers, AutosaveClose,
                         testing::Values(CloseAnswer{"No", UserPrompts::SaveAnswer::No, false},
                                         CloseAnswer{"Cancel", UserPrompts::SaveAnswer::Cancel, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Autosave, NothingIsWrittenWhileADragIsInProgress)
{
    AppHarness app;
    // No wait may come between placing the symbol and grabbing it: the quiet time could run out in
    // between, and a file written then would fail the check made during the drag.
    app.Place(ID_ADD_SERVER, 100, 100);
    CNetworkEditor& editor = app.ActiveEditor();
    // The symbol placed is selected; its body is grabbed and moved without letting go.
    editor.OnLButtonDown(MK_LBUTTON, CPoint(110, 110));
    editor.OnMouseMove(MK_LBUTTON, CPoint(150, 150));
    QElapsedTimer clock;
    clock.start();
    // Well past the longest time; the map changed before the drag, so only the drag holds it back.
    WaitFor([&] { return clock.elapsed() > 1500; });
    EXPECT_TRUE(Files("*.map").isEmpty()) << "written during the drag";
    editor.OnLButtonUp(0, CPoint(150, 150));
    // Taken after the button is released, so that it holds the symbol where the drag left it.
    const std::string onScreen = FormatMapFile(app.ActiveDocument()->m_map);
    EXPECT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty() && MapBytes() == onScreen; }));
}

class AutosaveSignal : public Autosave, public testing::WithParamInterface<int> {};

TEST_P(AutosaveSignal, WritesEveryModifiedMapAtOnceAndKeepsIt)
{
    {
        // Replaces the short times from SetUp(). The block ends the QSettings object before the
        // application is created, so the program starts with these values.
        QSettings settings;
        // Far beyond the test: only the signal can write the file.
        settings.setValue("Autosave/QuietSeconds", 3600);
        settings.setValue("Autosave/LongestSeconds", 3600);
    }
    auto app = std::make_unique<AppHarness>();
    app->Place(ID_ADD_SERVER, 100, 100);
    const std::string first = FormatMapFile(app->ActiveDocument()->m_map);
    // Makes a second modified document and makes it the active one, so the signal has to write a
    // map that is not in front as well.
    app->App().OnFileNew();
    app->Place(ID_ADD_MODEM, 50, 50);
    const std::string second = FormatMapFile(app->ActiveDocument()->m_map);
    // Shows that the timers have written nothing, so the files found below come from the signal.
    ASSERT_TRUE(Files("*.map").isEmpty());

    ::raise(GetParam());
    ASSERT_TRUE(WaitFor([&] { return Files("*.map").size() == 2; }));
    // Ends the program normally, without KeepFiles(), before the files are read. They must outlast
    // that because a signal wrote them.
    app.reset();

    std::vector<std::string> kept;
    for (const QString& name : Files("*.map"))
        kept.push_back(ReadBytes(QDir(Recovery()).filePath(name)));
    // The folder lists files by name, which says nothing about which map was made first, so both
    // lists are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected{first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

// sigabbrev_np() gives the short names TERM, HUP and INT, which are valid as test suffixes.
INSTANTIATE_TEST_SUITE_P(Signals, AutosaveSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Not a test of its own: the other program of StartRecoveryLockHolder, run as a process of this
// test binary. It writes a recovery file, says so, and holds its lock until it is killed.
TEST(RecoveryLockHolder, HoldsTheLockOfAnotherProgram)
{
    // The variable tells the two uses apart: in an ordinary run it is unset and the test skips,
    // while the helper process finds in it the folder to write to.
    const QByteArray folder = qgetenv("TARNWICK_HOLDER_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by the tests of a running program's recovery files";
    AppHarness::PrepareTest();
    RecoveryStore store(QString::fromUtf8(folder));
    RecoveryEntry entry;
    entry.id = store.NewId();
    entry.title = "Tarnwi1";
    QString reason;
    ASSERT_TRUE(store.Write(entry, "paper:1,1;\r\n", &reason)) << reason.toStdString();
    std::puts("ready");
    // Standard output to a pipe is buffered in blocks, so without the flush "ready" could stay in
    // this process while the other side waits for it.
    std::fflush(stdout);
    // Blocks on standard input to keep store, and with it the lock, alive. If the parent goes away
    // and its end of the pipe closes, EOF ends the loop, so no helper is left running. The
    // variable is an int because EOF lies outside the range of a byte.
    for (int c = 0; c != EOF;)
        c = std::getchar();
}

TEST_F(Autosave, ARunningProgramsFilesAreNotOfferedThoseOfAnEndedOneAre)
{
    AppHarness app;
    QProcess other;
    // A fatal failure inside a helper returns only from that helper; this macro makes it end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(StartRecoveryLockHolder(other, Recovery()));
    ASSERT_FALSE(OnlyMap().isEmpty());
    const QString othersFile = OnlyMap();

    app.App().OfferRecovery();
    EXPECT_TRUE(app.Prompts().recoveryQuestions.empty()) << "a live program's map was offered";
    EXPECT_TRUE(QFile::exists(othersFile));

    other.kill();
    // kill() only sends the signal. The offer must wait until the process is really gone, or its
    // lock could still count as held.
    ASSERT_TRUE(other.waitForFinished(60000));
    app.App().OfferRecovery();
    // The list holds one element per question asked. The first offer asked none, so the single
    // question, with its single entry, comes from the second.
    ASSERT_EQ(app.Prompts().recoveryQuestions.size(), 1u);
    ASSERT_EQ(app.Prompts().recoveryQuestions[0].size(), 1u);
    // The helper set a title but no original path, so the entry shows as "untitled".
    EXPECT_EQ(app.Prompts().recoveryQuestions[0][0].DisplayName(), "untitled");
    EXPECT_EQ(app.Prompts().recoveryQuestions[0][0].title, "Tarnwi1");
    // Later leaves it for the next start.
    EXPECT_TRUE(QFile::exists(othersFile));
}

// With hadAFile the map is opened from disk before it is edited; otherwise the edits go into the
// untitled document the program starts with. The two differ afterwards in path, title and how they
// are saved.
struct Restoring {
    const char* name;
    bool hadAFile;
};

void PrintTo(const Restoring& restoring, std::ostream* out) { *out << restoring.name; }

class AutosaveRestore : public Autosave, public testing::WithParamInterface<Restoring> {};

TEST_P(AutosaveRestore, ARestoredMapOpensModifiedAndSavesWhatWasOnScreen)
{
    auto before = std::make_unique<AppHarness>();
    const QString file = before->Path(QStringLiteral("restored-%1.map").arg(GetParam().name));
    if (GetParam().hadAFile) {
        WriteBytes(file, kOpened);
        ASSERT_NE(before->App().OpenDocumentFile(file), nullptr);
    }
    before->Place(ID_ADD_PRINTER, 300, 300);
    before->Place(ID_ADD_HUB, 400, 200);
    const std::string onScreen = FormatMapFile(before->ActiveDocument()->m_map);
    ASSERT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty() && MapBytes() == onScreen && !SideRecord().isEmpty(); }));
    // Remembered now because the restoring program writes a file of its own, after which OnlyMap()
    // no longer leads to this one.
    const QString oldFile = OnlyMap();
    Crash(before);

    AppHarness after;
    // The answers are matched to the entries by position, so the callback returns as many as it
    // was given.
    after.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>& entries) {
        return std::vector<Choice>(entries.size(), Choice::Restore);
    };
    after.App().OfferRecovery();
    CTarnwickDoc* restored = after.ActiveDocument();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(FormatMapFile(restored->m_map), onScreen);
    EXPECT_TRUE(restored->m_map.IsModified());
    EXPECT_EQ(restored->GetPathName(), GetParam().hadAFile ? QFileInfo(file).absoluteFilePath() : QString());
    // The new program has already given Tarnwi1 to the document it starts with, so a restored
    // untitled map gets the next number.
    EXPECT_EQ(restored->GetTitle(), GetParam().hadAFile ? QFileInfo(file).fileName() : QString("Tarnwi2"));
    // The restored map has a recovery file of this program's, and the old one is gone.
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(oldFile) && !OnlyMap().isEmpty() && MapBytes() == onScreen; }));

    // Queued for the untitled case, whose map has no path yet. With a file the map goes back to
    // its original path, which is the same one, so both cases can be checked alike.
    after.Prompts().saveFileNames.push_back(file);
    after.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(file), onScreen);
    // Nobody has touched the file since the map was opened from it, so saving over it needs no
    // question. The next test covers the opposite case.
    EXPECT_TRUE(after.Prompts().overwriteQuestions.isEmpty());
    EXPECT_TRUE(after.Prompts().errors.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return Files("*.map").isEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(Maps, AutosaveRestore, testing::Values(Restoring{"WithAFile", true}, Restoring{"Untitled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Autosave, ARestoredMapWhoseFileChangedSinceAsksBeforeSaving)
{
    const QString file = EditAndCrash("changed-since.map").first;
    // Changes the file between the crash and the restore, as another program might.
    WriteBytes(file, "paper:1,1;\r\n");

    AppHarness after;
    after.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>&) { return std::vector<Choice>{Choice::Restore}; };
    after.App().OfferRecovery();
    after.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(after.Prompts().overwriteQuestions, QStringList{QFileInfo(file).absoluteFilePath()});
    // The test supplies no consent to overwrite, so the file must keep the other program's bytes.
    EXPECT_EQ(ReadBytes(file), "paper:1,1;\r\n");
}

TEST_F(Autosave, ARestoredMapTakesThePlaceOfItsFileOpenedFromTheCommandLine)
{
    const auto [file, onScreen] = EditAndCrash("named.map");
    AppHarness after({file.toStdString()});
    // The path on the command line opens the file as it is on disk, with the web server but
    // without the modem. Comparing with onScreen below therefore shows that the recovered map has
    // replaced it.
    ASSERT_EQ(after.App().GetDocuments().size(), 1u);
    after.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>&) { return std::vector<Choice>{Choice::Restore}; };
    after.App().OfferRecovery();
    ASSERT_EQ(after.App().GetDocuments().size(), 1u) << "the map is open twice";
    CTarnwickDoc* restored = after.ActiveDocument();
    EXPECT_EQ(FormatMapFile(restored->m_map), onScreen);
    EXPECT_TRUE(restored->m_map.IsModified());
    EXPECT_EQ(restored->GetPathName(), QFileInfo(file).absoluteFilePath());
}

TEST_F(Autosave, DiscardRemovesTheFilesLaterKeepsThem)
{
    for (int i = 0; i < 2; ++i) {
        auto before = std::make_unique<AppHarness>();
        before->Place(ID_ADD_SERVER, 100 + 50 * i, 100);
        // The first program's file is still there when the second runs, so the count to wait for
        // is 1 in the first round and 2 in the second.
        ASSERT_TRUE(WaitFor([&] { return Files("*.map").size() == static_cast<qsizetype>(i + 1); }));
        Crash(before);
    }
    AppHarness after;
    // Two files lie waiting, so the first entry is discarded and the second left for later.
    after.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>&) { return std::vector<Choice>{Choice::Discard, Choice::Later}; };
    after.App().OfferRecovery();
    ASSERT_EQ(Files("*.map").size(), 1);
    // The one kept is the later one, listed second.
    EXPECT_EQ(QFileInfo(Files("*.map")[0]).completeBaseName(), after.Prompts().recoveryQuestions[0][1].id);
    // Neither answer opens a map, so only the document the program started with is there.
    EXPECT_EQ(after.App().GetDocuments().size(), 1u);
}

TEST_F(Autosave, ASideRecordWhoseMapIsGoneGoesWhenItsProgramHasEnded)
{
    EditAndCrash("half-removed.map");
    ASSERT_FALSE(OnlyMap().isEmpty());
    // Worked out before the map is removed, since OnlyMap() is empty once it is gone.
    const QString record = OnlyMap().chopped(4) + ".json";
    QFile::remove(OnlyMap());
    AppHarness after;
    after.App().OfferRecovery();
    EXPECT_FALSE(QFile::exists(record));
    // A record alone holds nothing to restore, so it is removed without asking.
    EXPECT_TRUE(after.Prompts().recoveryQuestions.empty());
}

TEST_F(Autosave, ACleanExitLeavesNoRecoveryFile)
{
    {
        AppHarness app;
        app.Place(ID_ADD_SERVER, 100, 100);
        // Without this wait the program could end before anything was written, and the empty
        // folder below would prove nothing.
        ASSERT_TRUE(WaitFor([&] { return !OnlyMap().isEmpty(); }));
        app.Prompts().saveAnswers.push_back(UserPrompts::SaveAnswer::No);
        app.App().GetMainFrame()->close();
        AppHarness::ProcessEvents();
    }
    // Looks for files of every name, not only maps and records, and only after the block has
    // destroyed the application.
    EXPECT_TRUE(Files("*").isEmpty()) << Files("*").join(", ").toStdString();
}

}
