// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file onto what is not a plain new file: a character device is written in place and
// stays a device, a named pipe, a socket or a folder is refused with words that say what it is
// (and nothing blocks on the pipe), a replaced file keeps its permission bits, owner, group and
// hard links, a link (live or dangling) stays a link, a write-protected file is never replaced,
// and temporary files that a killed writer left beside the target are removed by the next write
// of the same target.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedPermissions, testing::Values(0600, 0640, 0755, 0604, 02775, 0200),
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

struct LinkCase {
    const char* name;
    // The link's text, relative to the link's folder or absolute (marked by a leading "/").
    QString target;
    bool targetExists;
    // Where the file is, relative to the folder.
    QString file;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class Links : public testing::TestWithParam<LinkCase> {};

// A live link, and a dangling one (as cp and editors do: the file it names is made), by a
// relative or an absolute path, and through a link to a link: the link stays a link with its text.
TEST_P(Links, AreFollowedAndStayLinks)
{
    const LinkCase& c = GetParam();
    QTemporaryDir root;
    const QDir folder(root.path());
    ASSERT_TRUE(folder.mkpath("maps"));
    const QString file = folder.filePath(c.file);
    if (c.targetExists)
        WriteBytes(file, "old");
    const QString text = c.target.startsWith('/') ? folder.filePath(c.target.mid(1)) : c.target;
    const QString link = folder.filePath("link.map");
    ASSERT_EQ(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(link).constData()), 0);
    QString linkText = text;
    if (QString(c.name).contains("Chain")) {
        ASSERT_EQ(::rename(QFile::encodeName(link).constData(), QFile::encodeName(folder.filePath("inner.map")).constData()), 0);
        ASSERT_EQ(::symlink("inner.map", QFile::encodeName(link).constData()), 0);
        linkText = QStringLiteral("inner.map");
    }
    QString reason;
    ASSERT_TRUE(SafeFileWriter::Write(link, kBytes, &reason)) << reason.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(file), kBytes);
    EXPECT_TRUE(S_ISREG(ModeOf(file)));
    char written[PATH_MAX] = {};
    ASSERT_GT(::readlink(QFile::encodeName(link).constData(), written, sizeof written - 1), 0);
    EXPECT_EQ(QFile::decodeName(written), linkText);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Links,
                         testing::Values(LinkCase{"Live", "maps/real.map", true, "maps/real.map"},
                                         LinkCase{"Dangling", "maps/missing.map", false, "maps/missing.map"},
                                         LinkCase{"DanglingAbsolute", "/maps/missing.map", false, "maps/missing.map"},
                                         LinkCase{"DanglingChain", "maps/missing.map", false, "maps/missing.map"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeWrites, ALinkInACircleIsRefused)
{
    QTemporaryDir root;
    const QString link = QDir(root.path()).filePath("circle.map");
    ASSERT_EQ(::symlink("circle.map", QFile::encodeName(link).constData()), 0);
    QString reason;
    EXPECT_FALSE(SafeFileWriter::Write(link, kBytes, &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(ELOOP)));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// In a shared folder (sticky, writable by all, as /tmp) a link of another user's is not followed,
// as the system itself follows none for this user: no file is made where its owner chose.
TEST(SafeWrites, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user's needs the administrator to make; run as root to test it";
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 01777), 0);
    const QString aim = QDir(root.path()).filePath("chosen-by-them");
    const QString link = QDir(root.path()).filePath("out.map");
    ASSERT_EQ(::symlink(QFile::encodeName(aim).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    QString reason;
    EXPECT_FALSE(SafeFileWriter::Write(link, kBytes, &reason));
    EXPECT_EQ(reason, "it is a link that another user made in a shared folder");
    EXPECT_FALSE(QFile::exists(aim));
    // The same link of this user's own is followed.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 0, 0), 0);
    EXPECT_TRUE(SafeFileWriter::Write(link, kBytes, &reason)) << reason.toStdString();
    EXPECT_EQ(ReadBytes(aim), kBytes);
}

// Every name of the file sees the new map, and the file is the same file (its inode) with its
// bits, whichever name is written.
TEST(SafeWrites, HardLinksKeepSeeingTheFile)
{
    QTemporaryDir root;
    const QString a = QDir(root.path()).filePath("a.map");
    const QString b = QDir(root.path()).filePath("b.map");
    WriteBytes(a, std::string(5000, 'o'));
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0640), 0);
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(a).constData(), &before), 0);
    QString reason;
    ASSERT_TRUE(SafeFileWriter::Write(a, kBytes, &reason)) << reason.toStdString();
    EXPECT_EQ(ReadBytes(a), kBytes);
    EXPECT_EQ(ReadBytes(b), kBytes) << "the other name kept the old map";
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(b).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.map", "b.map"}))
        << "the kept copy stayed";
}

// Whose file it was: root gives the replacement the old owner and group. As another user, a
// file of someone else's that this user may write is written in place, so it stays theirs.
TEST(SafeWrites, OwnerAndGroupStayAsTheyWere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator can give a file to another user; run as root to test it";
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString path = QDir(root.path()).filePath("theirs.map");
    WriteBytes(path, "old");
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 02664), 0);
    QString reason;
    ASSERT_TRUE(SafeFileWriter::Write(path, kBytes, &reason)) << reason.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNogroup);
    EXPECT_EQ(status.st_mode & 07777, 02664u) << "set-group bit lost to the change of owner";
    EXPECT_EQ(ReadBytes(path), kBytes);

    // The same as that user, who may not give a new file away to root's group: written in place.
    // A shared folder, which that user may write in too.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // A process of its own: the test's ids stay the administrator's.
        if (::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        QString childReason;
        ::_exit(SafeFileWriter::Write(path, "paper:1,2;\r\n", &childReason) ? 0 : 1);
    }
    int status2 = 0;
    ASSERT_EQ(::waitpid(child, &status2, 0), child);
    ASSERT_TRUE(WIFEXITED(status2));
    EXPECT_EQ(WEXITSTATUS(status2), 0);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_gid, 0u);
    EXPECT_EQ(ReadBytes(path), "paper:1,2;\r\n");
}

// Never replaced when the user may not write it; refused with these words.
TEST(SafeWrites, AWriteProtectedFileIsNeverReplaced)
{
    QTemporaryDir root;
    const QString path = QDir(root.path()).filePath("net.map");
    for (mode_t mode : {0444, 0400, 0000, 0555}) {
        WriteBytes(path, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        EXPECT_TRUE(SafeFileWriter::IsWriteProtected(path)) << std::oct << mode;
        QString reason;
        EXPECT_FALSE(SafeFileWriter::Write(path, kBytes, &reason));
        EXPECT_EQ(reason, "it is write-protected");
        EXPECT_EQ(ModeOf(path) & 07777, mode);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        EXPECT_EQ(ReadBytes(path), "old");
        EXPECT_FALSE(SafeFileWriter::IsWriteProtected(path));
    }
    EXPECT_FALSE(SafeFileWriter::IsWriteProtected(QDir(root.path()).filePath("missing.map")));
}

// Another user's file without write permission for others: protected for a user, written (and
// kept theirs) by the administrator, who may write it.
TEST(SafeWrites, WhatTheBitsAllowThisUserDecides)
{
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString path = QDir(root.path()).filePath("shared.map");
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0244), 0);
        EXPECT_FALSE(SafeFileWriter::IsWriteProtected(path));
        GTEST_SKIP() << "a file of another user needs the administrator to make; run as root to test the rest";
    }
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_FALSE(SafeFileWriter::IsWriteProtected(path));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65533) != 0 || ::setuid(65533) != 0)
            ::_exit(2);
        QString childReason;
        const bool wrote = SafeFileWriter::Write(path, kBytes, &childReason);
        ::_exit(SafeFileWriter::IsWriteProtected(path) && !wrote && childReason == "it is write-protected" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), "old");
}

// A file on a file system mounted read-only: protected for everyone, the administrator too.
TEST(SafeWrites, AFileOnAReadOnlyFileSystemIsWriteProtected)
{
    const QString path = QStringLiteral("/proc/version");
    if (!QFile::exists(path))
        GTEST_SKIP() << "no /proc here";
    struct stat status {};
    ASSERT_EQ(::stat("/proc/version", &status), 0);
    EXPECT_TRUE(SafeFileWriter::IsWriteProtected(path));
    QString reason;
    EXPECT_FALSE(SafeFileWriter::Write(path, kBytes, &reason));
    EXPECT_EQ(reason, "it is write-protected");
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
