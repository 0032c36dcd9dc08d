// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery folder as an attacker or a full disk would leave it: a folder that is a link or
// belongs to another user is not used and the window says so; names of this program's recovery
// files that are links are replaced, never written through; a folder that is there keeps its
// mode; a recovery file that cannot be written shows a lasting note and one message, which go
// when writing works again. And the recovery offer: each map's folder in the dialog, no empty
// untitled map left beside the restored ones, no lock of a killed program left, and the kept
// copy of a cut-short write in place offered and restored as its file's map.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/recovery/AutosaveManager.h"
#include "app/recovery/KeptCopyRecords.h"
#include "app/recovery/RecoveryDialog.h"
#include "app/recovery/RecoveryStore.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Choice = UserPrompts::RecoveryChoice;

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode;
}

class RecoveryFolder : public testing::Test {
protected:
    void SetUp() override { AppHarness::PrepareQuickAutosaveTest(); }

    QString Recovery() const { return QDir(data.Path()).filePath("tarnwick/recovery"); }
    // This program's first recovery map, named after its lock, the only one in the folder.
    QString FirstMapOf() const
    {
        const QStringList locks = QDir(Recovery()).entryList({"*.lock"}, QDir::Files);
        return locks.size() == 1 ? QDir(Recovery()).filePath(QFileInfo(locks[0]).completeBaseName() + "-1.map") : QString();
    }
    // A program that had a modified untitled map and was killed.
    void CrashWithAnUntitledMap(const char* title)
    {
        auto before = std::make_unique<AppHarness>();
        before->Place(ID_ADD_SERVER, 100, 100);
        before->ActiveDocument()->m_map.GetAt(0)->SetTitle(title);
        before->App().GetAutosave()->WriteAllNow();
        before->App().GetAutosave()->KeepFiles();
        before.reset();
    }

    TestDataFolder data;
    QTemporaryDir elsewhere;
};

struct Hostile {
    const char* name;
    // Puts something in the place of the recovery folder, pointing at or being the victim.
    std::function<void(const QString& recovery, const QString& victim)> make;
    const char* problem;
    bool needsRoot;
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

class HostileFolder : public RecoveryFolder, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileFolder, IsNotUsedAndTheWindowSaysWhere)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only the administrator can make a folder of another user's; run as root to test it";
    const QString victim = QDir(elsewhere.path()).filePath("victim");
    ASSERT_TRUE(QDir().mkpath(victim));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0755), 0);
    WriteBytes(QDir(victim).filePath("precious.txt"), "keep");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Recovery()).absolutePath()));
    GetParam().make(Recovery(), victim);
    const QStringList before = QDir(victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    testing::internal::CaptureStderr();
    AppHarness app;
    const std::string stderrText = testing::internal::GetCapturedStderr();
    app.Place(ID_ADD_SERVER, 100, 100);
    app.App().GetAutosave()->WriteAllNow();

    const QString problem = QStringLiteral("The recovery folder \"%1\" is not used: %2.").arg(Recovery(), GetParam().problem);
    EXPECT_NE(stderrText.find("tarnwick: " + problem.toStdString()), std::string::npos) << stderrText;
    EXPECT_EQ(app.App().GetAutosave()->Problem(), problem);
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_TRUE(app.Prompts().errors[0].startsWith(problem));
    EXPECT_FALSE(app.App().GetMainFrame()->GetRecoveryNote().isEmpty());
    EXPECT_EQ(QDir(victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(ModeOf(victim) & 07777, 0755u) << "the folder pointed to was given another mode";
    EXPECT_EQ(ReadBytes(QDir(victim).filePath("precious.txt")), "keep");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, HostileFolder,
    testing::Values(Hostile{"Link",
                            [](const QString& recovery, const QString& victim) {
                                ASSERT_TRUE(QFile::link(victim, recovery));
                            },
                            "it is a symbolic link", false},
                    Hostile{"DanglingLink",
                            [](const QString& recovery, const QString& victim) {
                                ASSERT_TRUE(QFile::link(QDir(victim).filePath("made"), recovery));
                            },
                            "it is a symbolic link", false},
                    Hostile{"File",
                            [](const QString& recovery, const QString&) { WriteBytes(recovery, "not a folder"); },
                            "it is not a folder", false},
                    Hostile{"AnotherUsersFolder",
                            [](const QString& recovery, const QString&) {
                                ASSERT_TRUE(QDir().mkpath(recovery));
                                ASSERT_EQ(::chown(QFile::encodeName(recovery).constData(), 65534, 65534), 0);
                            },
                            "it belongs to another user", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecoveryFolder, AFolderMadeHereIsPrivateOneThereKeepsItsMode)
{
    {
        AppHarness app;
        EXPECT_EQ(ModeOf(Recovery()) & 07777, 0700u);
        EXPECT_TRUE(app.App().GetAutosave()->Problem().isEmpty());
    }
    ASSERT_EQ(::chmod(QFile::encodeName(Recovery()).constData(), 0750), 0);
    AppHarness app;
    EXPECT_EQ(ModeOf(Recovery()) & 07777, 0750u);
    EXPECT_TRUE(app.Prompts().errors.isEmpty());
    EXPECT_TRUE(app.App().GetMainFrame()->GetRecoveryNote().isEmpty());
}

// Links under the names this program is about to write: replaced by its own files, what they
// point to left alone.
TEST_F(RecoveryFolder, LinksUnderTheNamesOfRecoveryFilesAreReplacedNotWrittenThrough)
{
    AppHarness app;
    const QString map = FirstMapOf();
    ASSERT_FALSE(map.isEmpty());
    const QString victim = QDir(elsewhere.path()).filePath("victim.txt");
    WriteBytes(victim, "keep");
    ASSERT_TRUE(QFile::link(victim, map));
    ASSERT_TRUE(QFile::link(victim, map.chopped(4) + ".json"));
    app.Place(ID_ADD_SERVER, 100, 100);
    app.App().GetAutosave()->WriteAllNow();
    EXPECT_TRUE(S_ISREG(ModeOf(map)));
    EXPECT_TRUE(S_ISREG(ModeOf(map.chopped(4) + ".json")));
    EXPECT_EQ(ReadBytes(map), FormatMapFile(app.ActiveDocument()->m_map));
    EXPECT_EQ(ReadBytes(victim), "keep");
    EXPECT_EQ(ModeOf(map) & 07777, 0600u);
}

// Something in the way of the recovery file (a folder under its name, which no rename replaces):
// as on a full or read-only disk, the write fails.
TEST_F(RecoveryFolder, ARecoveryFileThatCannotBeWrittenIsShownUntilWritingWorksAgain)
{
    AppHarness app;
    const QString map = FirstMapOf();
    ASSERT_FALSE(map.isEmpty());
    ASSERT_TRUE(QDir().mkdir(map));
    testing::internal::CaptureStderr();
    app.Place(ID_ADD_SERVER, 100, 100);
    const bool shown = WaitFor([&] { return !app.App().GetMainFrame()->GetRecoveryNote().isEmpty(); });
    const std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown) << "no note in the status bar";
    EXPECT_NE(stderrText.find("Cannot write the recovery file of \"Tarnwi1\""), std::string::npos) << stderrText;
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_TRUE(app.Prompts().errors[0].startsWith(QStringLiteral("Cannot write the recovery file of \"Tarnwi1\" in \"%1\": ").arg(Recovery())))
        << app.Prompts().errors[0].toStdString();

    // Mended: the next recovery file is written and the note goes.
    ASSERT_TRUE(QDir().rmdir(map));
    app.Place(ID_ADD_CLIENT, 200, 100);
    EXPECT_TRUE(WaitFor([&] { return app.App().GetMainFrame()->GetRecoveryNote().isEmpty(); })) << "the note stayed";
    EXPECT_EQ(ReadBytes(map), FormatMapFile(app.ActiveDocument()->m_map));

    // Failing again: the note is back, the message is not asked again.
    ASSERT_TRUE(QFile::remove(map));
    ASSERT_TRUE(QDir().mkdir(map));
    app.Place(ID_ADD_HUB, 300, 100);
    EXPECT_TRUE(WaitFor([&] { return !app.App().GetMainFrame()->GetRecoveryNote().isEmpty(); }));
    EXPECT_EQ(app.Prompts().errors.size(), 1);
    QDir().rmdir(map);
}

// The same with permissions, which hold only for a user who is not the administrator.
TEST_F(RecoveryFolder, AReadOnlyRecoveryFolderIsShown)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop the administrator; the folder in the way above covers it";
    AppHarness app;
    ASSERT_EQ(::chmod(QFile::encodeName(Recovery()).constData(), 0500), 0);
    app.Place(ID_ADD_SERVER, 100, 100);
    EXPECT_TRUE(WaitFor([&] { return !app.App().GetMainFrame()->GetRecoveryNote().isEmpty(); }));
    ASSERT_EQ(::chmod(QFile::encodeName(Recovery()).constData(), 0700), 0);
    app.Place(ID_ADD_CLIENT, 200, 100);
    EXPECT_TRUE(WaitFor([&] { return app.App().GetMainFrame()->GetRecoveryNote().isEmpty(); }));
}

// A small file system of its own under the recovery folder, unmounted however the test ends.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& where) : m_where(QFile::encodeName(where))
    {
        m_mounted = ::mount("tarnwick-test", m_where.constData(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_where.constData(), MNT_DETACH);
    }
    bool IsMounted() const { return m_mounted; }

private:
    QByteArray m_where;
    bool m_mounted = false;
};

// A full disk: the administrator is stopped by it as anyone.
TEST_F(RecoveryFolder, ARecoveryFolderOnAFullDiskIsShownUntilThereIsRoomAgain)
{
    ASSERT_TRUE(QDir().mkpath(Recovery()));
    SmallFileSystem disk(Recovery());
    if (!disk.IsMounted())
        GTEST_SKIP() << "no file system can be mounted here (needs the administrator)";
    AppHarness app;
    const QString filler = QDir(Recovery()).filePath("filler");
    {
        QFile fill(filler);
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    testing::internal::CaptureStderr();
    app.Place(ID_ADD_SERVER, 100, 100);
    const bool shown = WaitFor([&] { return !app.App().GetMainFrame()->GetRecoveryNote().isEmpty(); });
    const std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    EXPECT_NE(stderrText.find(std::strerror(ENOSPC)), std::string::npos) << stderrText;
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_TRUE(app.Prompts().errors[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));

    ASSERT_TRUE(QFile::remove(filler));
    app.Place(ID_ADD_CLIENT, 200, 100);
    EXPECT_TRUE(WaitFor([&] { return app.App().GetMainFrame()->GetRecoveryNote().isEmpty(); }));
    EXPECT_EQ(ReadBytes(FirstMapOf()), FormatMapFile(app.ActiveDocument()->m_map));
}

TEST(RecoveryOffer, TheDialogShowsEachMapsFolder)
{
    EnsureTestApplication();
    RecoveryEntry inFolder;
    inFolder.originalPath = "/srv/maps/net.map";
    RecoveryEntry sameName;
    sameName.originalPath = "/home/ann/net.map";
    sameName.keptCopy = "/home/ann/.net.map.tarnwick-12-ab.kept";
    RecoveryEntry untitled;
    untitled.title = "Tarnwi1";
    RecoveryDialog dialog({inFolder, sameName, untitled});
    QStringList folders;
    QStringList names;
    for (const QLabel* label : dialog.findChildren<QLabel*>("Folder"))
        folders.append(label->text());
    for (const QLabel* label : dialog.findChildren<QLabel*>("Name"))
        names.append(label->text());
    EXPECT_EQ(folders, (QStringList{"/srv/maps", "/home/ann", "never saved"}));
    EXPECT_EQ(names, (QStringList{"net.map", "net.map (save cut short)", "untitled"}));
}

TEST_F(RecoveryFolder, RestoringLeavesNoEmptyUntitledMapOpen)
{
    CrashWithAnUntitledMap("lost");
    AppHarness after;
    ASSERT_EQ(after.App().GetDocuments().size(), 1u);
    after.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>& entries) {
        return std::vector<Choice>(entries.size(), Choice::Restore);
    };
    after.App().OfferRecovery();
    AppHarness::ProcessEvents();
    ASSERT_EQ(after.App().GetDocuments().size(), 1u) << "the empty map of the start stayed open";
    EXPECT_EQ(after.ActiveDocument()->m_map.GetAt(0)->GetTitle(), "lost");
}

TEST_F(RecoveryFolder, AStartMapThatWasUsedStaysBesideTheRestoredOne)
{
    CrashWithAnUntitledMap("lost");
    AppHarness after;
    after.Place(ID_ADD_MODEM, 50, 50);
    after.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>& entries) {
        return std::vector<Choice>(entries.size(), Choice::Restore);
    };
    after.App().OfferRecovery();
    AppHarness::ProcessEvents();
    EXPECT_EQ(after.App().GetDocuments().size(), 2u);
}

TEST_F(RecoveryFolder, TheLockOfAKilledProgramGoesAtTheNextStart)
{
    ASSERT_TRUE(QDir().mkpath(Recovery()));
    QProcess other;
    ASSERT_NO_FATAL_FAILURE(StartRecoveryLockHolder(other, Recovery()));
    const QStringList othersLock = QDir(Recovery()).entryList({"*.lock"}, QDir::Files);
    ASSERT_EQ(othersLock.size(), 1);
    other.kill();
    ASSERT_TRUE(other.waitForFinished(60000));

    AppHarness after;
    const QStringList locks = QDir(Recovery()).entryList({"*.lock*"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(locks.size(), 1) << locks.join(", ").toStdString();
    EXPECT_FALSE(locks.contains(othersLock[0])) << "the killed program's lock stayed";
    // Its map, left for later, is offered again at the start after.
    EXPECT_EQ(after.Prompts().recoveryQuestions.size(), 1u);
}

// A write in place cut short by a kill: its record and the kept copy beside the file, as the
// killed program left them.
TEST_F(RecoveryFolder, AKeptCopyIsOfferedAndRestoredAsItsFilesMap)
{
    const QString file = QDir(elsewhere.path()).filePath("linked.map");
    const QString kept = QDir(elsewhere.path()).filePath(".linked.map.tarnwick-99-k1.kept");
    const std::string newMap = "paper:0,0;\r\nnetwork_symbol:10.000000,20.000000,42.000000,64.000000,new,7,0,143;\r\n";
    WriteBytes(file, "paper:0,0;\r\nnetwork_symbol:10.0,20.0,42.0,64.0,half");
    {
        KeptCopyRecords killed(Recovery());
        ASSERT_TRUE(killed.Begin(file, kept));
        WriteBytes(kept, newMap);
    }
    AppHarness after;
    ASSERT_EQ(after.Prompts().recoveryQuestions.size(), 1u);
    ASSERT_EQ(after.Prompts().recoveryQuestions[0].size(), 1u);
    EXPECT_EQ(after.Prompts().recoveryQuestions[0][0].originalPath, file);
    EXPECT_EQ(after.Prompts().recoveryQuestions[0][0].keptCopy, kept);

    after.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>& entries) {
        return std::vector<Choice>(entries.size(), Choice::Restore);
    };
    after.App().OfferRecovery();
    CTarnwickDoc* restored = after.ActiveDocument();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetPathName(), file);
    EXPECT_EQ(FormatMapFile(restored->m_map), newMap);
    EXPECT_TRUE(restored->m_map.IsModified());
    EXPECT_EQ(after.App().GetDocuments().size(), 1u);
    // The map is in a recovery file of this program's now; the copy beside the file goes.
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(kept); })) << "the kept copy stayed";
    after.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(file), newMap);
}

}
