// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/InstanceChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "tests/app/AppTestSupport.h"

namespace {

// Runs the events of this thread until the condition holds, for up to a minute.
template <typename Condition>
bool ProcessEventsUntil(Condition condition)
{
    QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// A hand-over from another thread, as a second program would make it, while this thread runs the
// listening end's events.
bool HandOverWhileListening(const QString& path, const QStringList& files)
{
    std::atomic<int> result{-1};
    std::thread second([&] { result = InstanceChannel::HandOver(path, files).taken ? 1 : 0; });
    ProcessEventsUntil([&] { return result != -1; });
    second.join();
    return result == 1;
}

class InstanceChannelTest : public testing::Test {
protected:
    InstanceChannelTest()
        : channel([this](const QStringList& files) {
              received += files;
              return QStringList();
          })
    {
    }

    AppHarness app;  // the Qt application and a folder of the test's own
    QString path = app.Path("tarnwick.socket");
    QStringList received;
    InstanceChannel channel;
};

TEST_F(InstanceChannelTest, TheListeningProgramTakesTheFiles)
{
    ASSERT_TRUE(channel.Listen(path));
    const QStringList files = {"/maps/office.map", "/maps/a map, with: odd; names\n.map"};
    EXPECT_TRUE(HandOverWhileListening(path, files));
    EXPECT_EQ(received, files);
}

TEST_F(InstanceChannelTest, NobodyListeningTakesNothing)
{
    EXPECT_FALSE(InstanceChannel::HandOver(path, {"/maps/office.map"}, 1000).taken);
}

TEST_F(InstanceChannelTest, TheSocketOfAProgramThatIsGoneIsTakenOver)
{
    // A program killed while it listened leaves its socket behind, with nobody at it.
    const int leftover = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(bind(leftover, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(leftover);

    EXPECT_FALSE(InstanceChannel::HandOver(path, {"/maps/office.map"}, 1000).taken);
    ASSERT_TRUE(channel.Listen(path));
    EXPECT_TRUE(HandOverWhileListening(path, {"/maps/office.map"}));
    EXPECT_EQ(received, QStringList({"/maps/office.map"}));
}

// The real program, started as a person starts it, with its own settings and runtime folders.
class SecondStart : public testing::Test {
protected:
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("XDG_CONFIG_HOME", app.Path("config"));
        environment.insert("DISPLAY", ":test");
        environment.remove("WAYLAND_DISPLAY");
        return environment;
    }
    QString ChannelPath() const
    {
        return QDir(runtime.path()).filePath(QStringLiteral("tarnwick-%1-_test.socket").arg(getuid()));
    }

    AppHarness app;
    QTemporaryDir runtime;
};

TEST_F(SecondStart, HandsItsMapsToTheRunningProgramAndEnds)
{
    QStringList received;
    InstanceChannel running([&](const QStringList& files) {
        received += files;
        return QStringList();
    });
    ASSERT_TRUE(running.Listen(ChannelPath()));

    QProcess second;
    second.setProcessEnvironment(Environment());
    second.setWorkingDirectory(app.Path(""));
    second.start(TARNWICK_PROGRAM, {"office.map", "-style", "fusion", "/maps/branch.map"});
    ASSERT_TRUE(ProcessEventsUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(received, QStringList({QDir(app.Path("")).filePath("office.map"), "/maps/branch.map"}));
}

TEST_F(SecondStart, TheProgramStartedWithQtOptionsOpensWhatIsHandedToIt)
{
    const QString map = app.Path("office.map");
    WriteBytes(map, "paper:800,600;\r\nnetwork_symbol:40,40,72,84,web,0,0,143;\r\n");
    QProcess first;
    first.setProcessEnvironment(Environment());
    first.start(TARNWICK_PROGRAM, {"-platform", "offscreen", "-style", "fusion", "-reverse", "-qwindowtitle", "Maps"});
    ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(ChannelPath()) || first.state() == QProcess::NotRunning; }));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

    EXPECT_TRUE(HandOverWhileListening(ChannelPath(), {map}));
    // The map it opened is the newest of its recent files.
    const QString settings = app.Path("config/tarnwick/tarnwick.conf");
    EXPECT_TRUE(ProcessEventsUntil([&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(map.toUtf8());
    }));
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
}

// The running program shows a message box for each map it cannot open. The box's own event loop
// runs while the second program hears the outcome and ends, its socket closing; the running one
// lives on, and the second ends with the reason and a failure when not one of its maps opened.
TEST_F(SecondStart, AModalDialogDuringTheOpeningHarmsNeitherProgram)
{
    struct Case {
        QStringList files;
        QStringList failing;
        int exitCode;
    };
    const QString missing = app.Path("nope.map");
    const QString missingToo = app.Path("gone.map");
    const QString present = app.Path("office.map");
    for (const Case& c : {Case{{missing}, {missing}, 1}, Case{{missing, missingToo}, {missing, missingToo}, 1},
                          Case{{missing, present}, {missing}, 0}}) {
        QStringList tried;
        QProcess second;
        InstanceChannel running([&](const QStringList& files) {
            QStringList notOpened;
            for (const QString& file : files) {
                tried.append(file);
                if (!c.failing.contains(file)) continue;
                // As a message box does: events run, the socket's among them, until it is answered.
                QEventLoop dialog;
                QTimer::singleShot(50, &dialog, &QEventLoop::quit);
                dialog.exec();
                notOpened.append(file);
            }
            return notOpened;
        });
        ASSERT_TRUE(running.Listen(ChannelPath()));
        second.setProcessEnvironment(Environment());
        second.start(TARNWICK_PROGRAM, c.files);
        ASSERT_TRUE(ProcessEventsUntil([&] { return second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(tried, c.files);
        EXPECT_EQ(second.exitCode(), c.exitCode);
        const QString errors = QString::fromLocal8Bit(second.readAllStandardError());
        for (const QString& file : c.failing)
            EXPECT_TRUE(errors.contains("tarnwick: the running Tarnwick could not open " + file)) << errors.toStdString();
        EXPECT_EQ(errors.count('\n'), c.failing.size()) << errors.toStdString();
    }
}

}
