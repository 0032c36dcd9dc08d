// SPDX-License-Identifier: GPL-3.0-or-later
// Settings and recovery files under the wizard's name, as earlier versions left them, move to the
// program's own folders at start and are offered as before; nothing at the new place is
// overwritten, a running older program's files wait for it to end, and a fresh start writes
// nothing under the wizard's name.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <unistd.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/recovery/RecoveryStore.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Choice = UserPrompts::RecoveryChoice;

const QString kWizard = QStringLiteral("Local AppWizard-Generated Applications");
const std::string kRecovered =
    "paper:800,600;\r\n"
    "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n"
    "network_symbol:200.000000,40.000000,232.000000,84.000000,desk,1,0,139;\r\n"
    "network_link:0,1;\r\n";

// Every path under the folder whose name is the wizard's.
QStringList WizardFolders(const QString& folder)
{
    QStringList found;
    QDirIterator walk(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        if (walk.next().contains(kWizard))
            found.append(walk.filePath());
    return found;
}

class LegacyLocations : public testing::Test {
protected:
    void SetUp() override
    {
        AppHarness::PrepareTest();
        // The data folder is the test's own, the settings' folder the test program's.
        config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    }

    QString OldSettings() const { return QDir(config).filePath(kWizard + "/Tarnwick.conf"); }
    QString NewSettings() const { return QDir(config).filePath("tarnwick/tarnwick.conf"); }
    QString OldRecovery() const { return QDir(data.Path()).filePath(kWizard + "/Tarnwick/recovery"); }
    QString NewRecovery() const { return QDir(data.Path()).filePath("tarnwick/recovery"); }

    // The settings file as an earlier version wrote it.
    void WriteOldSettings(const std::string& text) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(OldSettings()).path()));
        WriteBytes(OldSettings(), text);
    }
    // The folders under the wizard's name are gone, from the settings' and the data's place.
    void ExpectNoWizardFolder() const
    {
        EXPECT_EQ(WizardFolders(config), QStringList());
        EXPECT_EQ(WizardFolders(data.Path()), QStringList());
    }

    TestDataFolder data;
    QString config;
};

TEST_F(LegacyLocations, TheOldSettingsAndRecoveryFileMoveAndAreOfferedAsBefore)
{
    QTemporaryDir maps;
    const QString office = maps.filePath("office.map");
    const QString branch = maps.filePath("branch.map");
    WriteBytes(office, "paper:800,600;\r\n");
    WriteBytes(branch, "paper:800,600;\r\n");
    WriteOldSettings("[Recent%20File%20List]\nFile1=" + office.toStdString() + "\nFile2=" + branch.toStdString() +
                     "\n\n[Settings]\nPrintScaling=fit\n");
    RecoveryEntry left;
    {
        // An earlier version's recovery file of the office map, the program since ended.
        RecoveryStore old(OldRecovery());
        left.id = old.NewId();
        left.originalPath = office;
        left.title = "office.map";
        left.time = QDateTime::currentDateTimeUtc();
        left.pid = 4242;
        QString reason;
        ASSERT_TRUE(old.Write(left, kRecovered, &reason)) << reason.toStdString();
    }

    AppHarness app;
    EXPECT_FALSE(QFile::exists(OldSettings()));
    ExpectNoWizardFolder();
    EXPECT_TRUE(QFile::exists(NewSettings()));
    EXPECT_EQ(QDir(NewRecovery()).entryList({"*.map", "*.json"}, QDir::Files), QStringList({left.id + ".json", left.id + ".map"}));

    // The recent files, newest first, and the File menu opens them.
    EXPECT_EQ(app.App().GetRecentFiles().Files(), QStringList({office, branch}));
    EXPECT_EQ(QSettings().value("Settings/PrintScaling").toString(), "fit");
    // The recovery file, offered at start with what its side record says.
    ASSERT_EQ(app.Prompts().recoveryQuestions.size(), 1u);
    ASSERT_EQ(app.Prompts().recoveryQuestions[0].size(), 1u);
    const RecoveryEntry& offered = app.Prompts().recoveryQuestions[0][0];
    EXPECT_EQ(offered.id, left.id);
    EXPECT_EQ(offered.originalPath, office);
    EXPECT_EQ(offered.title, "office.map");
    EXPECT_EQ(offered.pid, 4242);

    // Later kept it: the next offer restores it, modified, on its file's name.
    app.Prompts().recoveryChoice = [](const std::vector<RecoveryEntry>&) { return std::vector<Choice>{Choice::Restore}; };
    app.App().OfferRecovery();
    ASSERT_NE(app.ActiveDocument(), nullptr);
    EXPECT_EQ(app.ActiveDocument()->GetPathName(), office);
    EXPECT_TRUE(app.ActiveDocument()->m_map.IsModified());
    EXPECT_EQ(FormatMapFile(app.ActiveDocument()->m_map), kRecovered);

    app.App().OpenRecentFile(1);
    ASSERT_NE(app.ActiveDocument(), nullptr);
    EXPECT_EQ(app.ActiveDocument()->GetPathName(), branch);
}

TEST_F(LegacyLocations, WhatTheNewSettingsHoldStaysAndTheRestIsTakenOver)
{
    {
        QSettings current;
        current.setValue("Recent File List/File1", "/maps/newer.map");
        current.setValue("Autosave/QuietSeconds", 20);
    }
    WriteOldSettings("[Recent%20File%20List]\nFile1=/maps/older.map\nFile2=/maps/oldest.map\n\n"
                     "[Autosave]\nQuietSeconds=5\nLongestSeconds=30\n\n[Settings]\nPrintScaling=fit\n");

    AppHarness app;
    // A group the new settings hold is theirs whole; one they lack comes over whole.
    EXPECT_EQ(app.App().GetRecentFiles().Files(), QStringList({"/maps/newer.map"}));
    QSettings settings;
    EXPECT_EQ(settings.value("Autosave/QuietSeconds").toInt(), 20);
    EXPECT_FALSE(settings.contains("Autosave/LongestSeconds"));
    EXPECT_EQ(settings.value("Settings/PrintScaling").toString(), "fit");
    EXPECT_FALSE(QFile::exists(OldSettings()));
    ExpectNoWizardFolder();
}

struct Ending {
    const char* name;
    bool leftItsMap;  // else it had saved or closed its map before it was killed
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class LegacyLocationsOfAnOlderProgram : public LegacyLocations, public testing::WithParamInterface<Ending> {};

TEST_P(LegacyLocationsOfAnOlderProgram, ItsRecoveryFilesWaitUntilItHasEnded)
{
    QProcess older;
    ASSERT_NO_FATAL_FAILURE(StartRecoveryLockHolder(older, OldRecovery()));
    const QStringList held = QDir(OldRecovery()).entryList({"*.map"}, QDir::Files);
    ASSERT_EQ(held.size(), 1);

    {
        AppHarness whileItRuns;
        EXPECT_TRUE(whileItRuns.Prompts().recoveryQuestions.empty()) << "a running program's map was offered";
        EXPECT_EQ(QDir(OldRecovery()).entryList({"*.map"}, QDir::Files), held);
        EXPECT_TRUE(QDir(NewRecovery()).entryList({"*.map"}, QDir::Files).isEmpty());
    }

    // Killed: its lock stays behind, as after a crash.
    older.kill();
    ASSERT_TRUE(older.waitForFinished(60000));
    if (!GetParam().leftItsMap) {
        for (const QString& name : QDir(OldRecovery()).entryList({"*.map", "*.json"}, QDir::Files)) {
            ASSERT_TRUE(QFile::remove(QDir(OldRecovery()).filePath(name)));
        }
    }
    AppHarness afterIt;
    if (GetParam().leftItsMap) {
        ASSERT_EQ(afterIt.Prompts().recoveryQuestions.size(), 1u);
        ASSERT_EQ(afterIt.Prompts().recoveryQuestions[0].size(), 1u);
        EXPECT_EQ(afterIt.Prompts().recoveryQuestions[0][0].title, "Tarnwi1");
        EXPECT_EQ(QDir(NewRecovery()).entryList({"*.map"}, QDir::Files), held);
    } else {
        EXPECT_TRUE(afterIt.Prompts().recoveryQuestions.empty());
    }
    ExpectNoWizardFolder();
}

INSTANTIATE_TEST_SUITE_P(Endings, LegacyLocationsOfAnOlderProgram,
                         testing::Values(Ending{"WithItsMap", true}, Ending{"WithNoMap", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyLocations, AFreshStartWritesNothingUnderTheWizardsName)
{
    QSettings().setValue("Autosave/QuietSeconds", 0.05);
    {
        AppHarness app;
        app.Place(ID_ADD_SERVER, 100, 100);
        ASSERT_TRUE(WaitFor([&] { return !QDir(NewRecovery()).entryList({"*.map"}, QDir::Files).isEmpty(); }));
        app.Prompts().saveFileNames.push_back(app.Path("saved.map"));
        app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE);
    }
    EXPECT_NE(ReadBytes(NewSettings()).find("saved.map"), std::string::npos);
    ExpectNoWizardFolder();
}

// The real program with no XDG variables: its own folders under the home folder.
TEST(LegacyLocationsOfTheProgram, WithOnlyAHomeFolderItsFilesAreNamedAfterIt)
{
    EnsureTestApplication();
    QTemporaryDir home;
    const QString map = QDir(home.path()).filePath("office.map");
    WriteBytes(map, "paper:800,600;\r\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("DISPLAY", ":test");
    environment.remove("WAYLAND_DISPLAY");
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.remove(variable);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(TARNWICK_PROGRAM, {"-platform", "offscreen", map});
    // It listens for further maps once it has started.
    const QString channel = QDir(home.path()).filePath(QStringLiteral("tarnwick-%1-_test.socket").arg(getuid()));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(channel) || program.state() == QProcess::NotRunning; }));
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

    EXPECT_NE(ReadBytes(QDir(home.path()).filePath(".config/tarnwick/tarnwick.conf")).find(map.toStdString()), std::string::npos);
    EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath(".local/share/tarnwick/recovery")).isDir());
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << program.readAllStandardError().toStdString();
    EXPECT_EQ(WizardFolders(home.path()), QStringList());
}

}
