// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file onto what is not a plain new file: a character device is written in place and
// stays a device, a named pipe, a socket or a folder is refused with words that say what it is
// (and nothing blocks on the pipe), a replaced file keeps its permission bits, and temporary files
// that a killed writer left beside the target are removed by the next write of the same target.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/files/SafeFileWriter.h"
#include "tests/app/AppTestSupport.h"

namespace {

const std::string kBytes = "paper:800,600;\r\n";

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode;
}

QString Folder(const QString& name)
{
    static QTemporaryDir root;
    QString folder = QDir(root.path()).filePath(name);
    QDir().mkpath(folder);
    return folder;
}

struct SpecialTarget {
    const char* name;
    // Makes the target and gives its path.
    std::function<QString(const QString& folder)> make;
    // Empty: the write succeeds.
    QString reason;
    // What the target still is afterwards.
    std::function<bool(mode_t)> kind;
};

void PrintTo(const SpecialTarget& target, std::ostream* out) { *out << target.name; }

const SpecialTarget kSpecialTargets[] = {
    {"NullDevice", [](const QString&) { return QStringLiteral("/dev/null"); }, QString(),
     [](mode_t mode) { return S_ISCHR(mode); }},
    {"FullDevice", [](const QString&) { return QStringLiteral("/dev/full"); }, QStringLiteral("No space left on device"),
     [](mode_t mode) { return S_ISCHR(mode); }},
    {"NamedPipe",
     [](const QString& folder) {
         QString path = QDir(folder).filePath("pipe");
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
         return path;
     },
     QStringLiteral("it is a named pipe (FIFO), not a regular file"), [](mode_t mode) { return S_ISFIFO(mode); }},
    {"Socket",
     [](const QString& folder) {
         QString path = QDir(folder).filePath("socket");
         int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
         EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << "path too long?";
         ::close(fd);
         return path;
     },
     QStringLiteral("it is a socket, not a regular file"), [](mode_t mode) { return S_ISSOCK(mode); }},
    {"Folder",
     [](const QString& folder) {
         QString path = QDir(folder).filePath("inner");
         QDir().mkpath(path);
         return path;
     },
     QStringLiteral("it is a folder"), [](mode_t mode) { return S_ISDIR(mode); }},
};

class SpecialTargets : public testing::TestWithParam<SpecialTarget> {};

TEST_P(SpecialTargets, AreWrittenInPlaceOrRefusedAndStayWhatTheyWere)
{
    const SpecialTarget& target = GetParam();
    // A short folder: a socket's path has room for about a hundred bytes only.
    QTemporaryDir folder(QStringLiteral("/tmp/sw-XXXXXX"));
    const QString path = target.make(folder.path());
    const auto contents = [&] { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); };
    const QStringList before = contents();
    QString reason;
    EXPECT_EQ(SafeFileWriter::Write(path, kBytes, &reason), target.reason.isEmpty());
    EXPECT_EQ(reason, target.reason);
    EXPECT_TRUE(target.kind(ModeOf(path)));
    EXPECT_EQ(contents(), before)
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Targets, SpecialTargets, testing::ValuesIn(kSpecialTargets),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplacedPermissions : public testing::TestWithParam<mode_t> {};

TEST_P(ReplacedPermissions, StayAsTheyWere)
{
    const QString path = QDir(Folder("modes")).filePath(QStringLiteral("file-%1").arg(GetParam(), 0, 8));
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), GetParam()), 0);
    QString reason;
    ASSERT_TRUE(SafeFileWriter::Write(path, kBytes, &reason)) << reason.toStdString();
    EXPECT_EQ(ModeOf(path) & 07777, GetParam());
    EXPECT_TRUE(S_ISREG(ModeOf(path)));
    ::chmod(QFile::encodeName(path).constData(), 0644);
    EXPECT_EQ(ReadBytes(path), kBytes);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedPermissions, testing::Values(0444, 0600, 0640, 0755, 0604),
                         [](const auto& info) { return "Mode" + QString::number(info.param, 8).toStdString(); });

TEST(SafeWrites, ANewFileGetsTheUsualPermissions)
{
    const mode_t previous = ::umask(022);
    const QString path = QDir(Folder("new")).filePath("fresh.map");
    QString reason;
    ASSERT_TRUE(SafeFileWriter::Write(path, kBytes, &reason));
    ::umask(previous);
    EXPECT_EQ(ModeOf(path) & 07777, 0644u);
}

TEST(SafeWrites, ALinkIsFollowedAndStaysALink)
{
    const QString folder = Folder("link");
    const QString file = QDir(folder).filePath("real.map");
    const QString link = QDir(folder).filePath("link.map");
    WriteBytes(file, "old");
    ASSERT_TRUE(QFile::link(file, link));
    QString reason;
    ASSERT_TRUE(SafeFileWriter::Write(link, kBytes, &reason));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(file), kBytes);
}

// A process number no process can have: above the system's highest.
qint64 DeadProcess()
{
    std::ifstream maximum("/proc/sys/kernel/pid_max");
    qint64 highest = 0;
    maximum >> highest;
    return highest + 1;
}

TEST(SafeWrites, RemoveTheTemporariesOfEndedWritersOfTheSameFileOnly)
{
    const QString folder = Folder("stale");
    const QString path = QDir(folder).filePath("kept.map");
    WriteBytes(path, "old");
    const QString dead = QStringLiteral(".kept.map.tarnwick-%1-abc123.tmp").arg(DeadProcess());
    const QString live = QStringLiteral(".kept.map.tarnwick-%1-def456.tmp").arg(::getppid());
    const QString otherFile = QStringLiteral(".other.map.tarnwick-%1-abc123.tmp").arg(DeadProcess());
    const QString notOurs = QStringLiteral(".kept.map.tarnwick-notanumber.tmp");
    for (const QString& name : {dead, live, otherFile, notOurs})
        WriteBytes(QDir(folder).filePath(name), "half a map");

    QString reason;
    ASSERT_TRUE(SafeFileWriter::Write(path, kBytes, &reason));

    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected{otherFile, live, notOurs, QStringLiteral("kept.map")};
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(SafeWrites, AFolderWhoseNamesAreNotWrittenAgainLosesEveryEndedWritersTemporaries)
{
    const QString folder = Folder("recovery-like");
    const QString deadA = QStringLiteral(".1_a-1.json.tarnwick-%1-abc123.tmp").arg(DeadProcess());
    const QString deadB = QStringLiteral(".2_b-7.map.tarnwick-%1-zz9.tmp").arg(DeadProcess());
    const QString live = QStringLiteral(".3_c-1.map.tarnwick-%1-def456.tmp").arg(::getppid());
    const QString map = QStringLiteral("3_c-1.map");
    for (const QString& name : {deadA, deadB, live, map})
        WriteBytes(QDir(folder).filePath(name), "half a map");

    SafeFileWriter::RemoveStaleTemporaries(folder);

    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{live, map}));
}

// Through the application: Save As onto a named pipe reports the file and the reason and keeps
// the map modified; onto /dev/null it succeeds and the device stays a device.
TEST(SafeWrites, SaveAsOntoSpecialFilesThroughTheApplication)
{
    AppHarness app;
    app.Place(ID_ADD_SERVER, 100, 100);
    CTarnwickDoc* document = app.ActiveDocument();
    QTemporaryDir folder(QStringLiteral("/tmp/sw-XXXXXX"));
    const QString pipe = QDir(folder.path()).filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);

    app.Prompts().saveFileNames.push_back(pipe);
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE_AS);
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_EQ(app.Prompts().errors[0],
              QStringLiteral("Cannot write the file \"%1\": it is a named pipe (FIFO), not a regular file.").arg(pipe));
    EXPECT_TRUE(document->m_map.IsModified());

    app.Prompts().saveFileNames.push_back("/dev/null");
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_FALSE(document->m_map.IsModified());
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
}

}
