// SPDX-License-Identifier: GPL-3.0-or-later
// A write in place (a file with a second hard link) killed at random moments by SIGKILL, in a
// real child process: afterwards the file holds exactly the old map or exactly the new one, or
// the kept copy beside it holds exactly the new map and the recovery folder offers it under the
// file's path. A restored kept copy opens as the file's map, modified, and its copy goes.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/files/SafeFileWriter.h"
#include "app/recovery/KeptCopyRecords.h"
#include "app/recovery/RecoveryStore.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Choice = UserPrompts::RecoveryChoice;

// Large enough that writing it and syncing it takes a while on any disk, so that many kills land
// in the middle of it; every line of the old and the new map differs.
std::string MapOf(char title, std::size_t lines)
{
    std::string map = "paper:0,0;\r\n";
    for (std::size_t i = 0; i < lines; ++i)
        map += "network_symbol:10.000000,20.000000,42.000000,64.000000," + std::string(24, title) + "," +
               std::to_string(i) + ",0,143;\r\n";
    return map;
}

constexpr std::size_t kLines = 300000;

const std::string& OldMap()
{
    static const std::string map = MapOf('o', kLines);
    return map;
}

const std::string& NewMap()
{
    static const std::string map = MapOf('n', kLines);
    return map;
}

// The old content into the same file (its inode and links), as the test's starting point, and on
// disk, so that the child's own sync does not pay for it and take longer than the measured run.
void Overwrite(const QString& path, const std::string& bytes)
{
    {
        std::ofstream out(QFile::encodeName(path).constData(), std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
        out << bytes;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

ino_t InodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The kept copies beside the file.
QStringList KeptCopies(const QString& folder)
{
    QStringList kept;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (SafeFileWriter::IsKeptCopyName(name))
            kept.append(QDir(folder).filePath(name));
    return kept;
}

// Not a test of its own: the child process of the kill test, run as a process of this test
// binary. It says it is about to write, then writes the new map onto the file given.
TEST(InPlaceWriter, WritesTheNewMapOntoTheFileGiven)
{
    const QByteArray target = qgetenv("TARNWICK_IN_PLACE_TARGET");
    if (target.isEmpty())
        GTEST_SKIP() << "run by the kill test of writes in place";
    KeptCopyRecords journal(QString::fromUtf8(qgetenv("TARNWICK_IN_PLACE_RECORDS")));
    SafeFileWriter::SetJournal(&journal);
    const std::string& bytes = NewMap();
    std::puts("ready");
    std::fflush(stdout);
    QString reason;
    const bool written = SafeFileWriter::Write(QString::fromUtf8(target), bytes, &reason);
    SafeFileWriter::SetJournal(nullptr);
    ASSERT_TRUE(written) << reason.toStdString();
}

// The writing child: this test binary's helper, which says when it starts to write, or the
// program itself exporting the new map onto the file, killed anywhere from its start.
enum class Child { Helper, Program };

class InPlaceKill : public testing::TestWithParam<Child> {
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        a = QDir(files.path()).filePath("a.map");
        b = QDir(files.path()).filePath("b.map");
        WriteBytes(a, OldMap());
        WriteBytes(Input(), NewMap());
        ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    }

    void Start(QProcess& child) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", data.path());
        if (GetParam() == Child::Program) {
            child.setProcessEnvironment(environment);
            child.start(TARNWICK_PROGRAM, {"--export", a, "--format", "map", Input()});
            ASSERT_TRUE(child.waitForStarted(60000));
            return;
        }
        environment.insert("TARNWICK_IN_PLACE_TARGET", a);
        environment.insert("TARNWICK_IN_PLACE_RECORDS", Records());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InPlaceWriter.*"});
        ASSERT_TRUE(child.waitForStarted(60000));
        QByteArray said;
        ASSERT_TRUE(WaitFor([&] {
            said += child.readAllStandardOutput();
            return said.contains("\nready\n") || child.state() == QProcess::NotRunning;
        }));
        ASSERT_TRUE(said.contains("\nready\n")) << said.toStdString() << child.readAllStandardError().toStdString();
    }

    // Where the program keeps its records, named after it in the data folder.
    QString Records() const { return QDir(data.path()).filePath("tarnwick/recovery"); }
    QString Input() const { return QDir(data.path()).filePath("new.map"); }

    QTemporaryDir files;
    QTemporaryDir data;
    QString a;
    QString b;
};

TEST_P(InPlaceKill, LeavesTheOldMapTheNewMapOrTheOfferedKeptCopy)
{
    // How long an uncut write takes from its start on: the kills fall anywhere in it.
    QElapsedTimer clock;
    Overwrite(a, OldMap());
    QProcess whole;
    ASSERT_NO_FATAL_FAILURE(Start(whole));
    clock.start();
    ASSERT_TRUE(whole.waitForFinished(120000));
    const qint64 writeMs = std::max<qint64>(clock.elapsed(), 1);
    ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardOutput().toStdString() << whole.readAllStandardError().toStdString();
    ASSERT_EQ(ReadBytes(b), NewMap());
    ASSERT_TRUE(KeptCopies(files.path()).isEmpty());

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // A little past the measured end too: a run may take longer than the one measured.
    std::uniform_int_distribution<qint64> delayUs(0, writeMs * 1200);
    int oldMaps = 0;
    int newMaps = 0;
    int offered = 0;
    // The program reads the whole map before it writes: each try takes longer.
    const int tries = GetParam() == Child::Helper ? 60 : 40;
    for (int attempt = 0; attempt < tries; ++attempt) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", try " << attempt);
        Overwrite(a, OldMap());
        QProcess child;
        ASSERT_NO_FATAL_FAILURE(Start(child));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(60000));

        ASSERT_EQ(InodeOf(a), InodeOf(b)) << "the names are no longer one file";
        const std::string now = ReadBytes(a);
        RecoveryStore store(Records());
        std::vector<RecoveryEntry> orphans = store.ClaimOrphans();
        const QStringList kept = KeptCopies(files.path());
        if (now == OldMap() || now == NewMap()) {
            ++(now == OldMap() ? oldMaps : newMaps);
        } else {
            // A file cut in the middle: the complete new map is beside it, and offered.
            ASSERT_EQ(kept.size(), 1) << "a mixed file and no kept copy";
            ASSERT_EQ(orphans.size(), 1u) << "the kept copy is not offered";
            EXPECT_EQ(orphans[0].originalPath, a);
            EXPECT_EQ(orphans[0].keptCopy, kept[0]);
            std::optional<std::string> offeredMap = store.ReadMap(orphans[0]);
            ASSERT_TRUE(offeredMap);
            ASSERT_TRUE(*offeredMap == NewMap()) << "the kept copy is not the new map";
            ++offered;
        }
        // Whatever is offered is the complete new map; then the next try starts clean.
        for (const RecoveryEntry& orphan : orphans) {
            std::optional<std::string> offeredMap = store.ReadMap(orphan);
            EXPECT_TRUE(offeredMap && *offeredMap == NewMap());
            store.Remove(orphan.id);
        }
        store.ReleaseClaims();
        EXPECT_TRUE(KeptCopies(files.path()).isEmpty()) << "a kept copy stayed without a record";
        for (const QString& copy : KeptCopies(files.path()))
            QFile::remove(copy);
    }
    std::printf("kills at random in %lld ms: %d old, %d new, %d kept copies offered\n", static_cast<long long>(writeMs),
                oldMaps, newMaps, offered);
}

INSTANTIATE_TEST_SUITE_P(Children, InPlaceKill, testing::Values(Child::Helper, Child::Program),
                         [](const auto& info) { return std::string(info.param == Child::Helper ? "Helper" : "Program"); });

// The command line writes in place too, with its copy recorded where the window would find it,
// and leaves neither behind once done.
using CommandLineInPlace = InPlaceKill;

TEST_P(CommandLineInPlace, KeepsHardLinksAndLeavesNothingBehind)
{
    const QString input = QDir(files.path()).filePath("input.map");
    WriteBytes(input, "paper:10,20;\r\n");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", data.path());
    program.setProcessEnvironment(environment);
    program.start(TARNWICK_PROGRAM, {"--export", b, "--format", "map", input});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(ReadBytes(a), "paper:10,20;\r\n");
    EXPECT_EQ(InodeOf(a), InodeOf(b));
    EXPECT_TRUE(KeptCopies(files.path()).isEmpty());
    const QDir recovery(QDir(data.path()).filePath("tarnwick/recovery"));
    EXPECT_TRUE(recovery.entryList({"*.json", "*.map", "*.lock"}, QDir::Files).isEmpty())
        << recovery.entryList(QDir::Files).join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, CommandLineInPlace, testing::Values(Child::Program));

}
