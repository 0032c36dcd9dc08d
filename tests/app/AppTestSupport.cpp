// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickView.h"
#include "app/startup/CommandLine.h"
#include "network/CNetworkEditor.h"

// Fontconfig keeps caches it never frees, whoever uses it; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

void EnsureTestApplication()
{
    // A repeated call returns here, so harnesses, fixtures and helpers may each call this without
    // knowing which of them comes first.
    if (qApp)
        return;
    static QTemporaryDir settingsFolder;
    // Both variables are set before the QApplication exists and before settings are opened, so
    // that paths worked out from them lead into the temporary folder. The folder is static because
    // it has to outlast every test.
    qputenv("XDG_CONFIG_HOME", QDir(settingsFolder.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(settingsFolder.path()).filePath("data").toUtf8());
    // QApplication keeps a reference to argc and the argv pointer for as long as it lives, so
    // these must be static as well; locals would dangle once this function returned.
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

namespace {

// Null while no test is running.
const testing::TestInfo* CurrentTest() { return testing::UnitTest::GetInstance()->current_test_info(); }

// A folder of the running test's own, made on its first use in that test.
QTemporaryDir& TestFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static const testing::TestInfo* owner = nullptr;
    // The TestInfo pointer identifies the test: googletest keeps one object for each until the
    // program ends. When it differs, the assignment destroys the previous QTemporaryDir, which
    // removes the earlier test's files from disk.
    if (!folder || owner != CurrentTest()) {
        folder = std::make_unique<QTemporaryDir>();
        owner = CurrentTest();
    }
    return *folder;
}

// Every test starts as in a process of its own, whether ctest runs it alone or the whole program
// runs at once: no settings (recent files, bars) and no files left by an earlier test. Harnesses
// made later in the same test share both, as runs of the program on one machine do.
void PrepareTest()
{
    static const testing::TestInfo* prepared = nullptr;
    // This is what lets a test write settings before it makes a harness: the harness calls this
    // again, finds the test already prepared and leaves them alone.
    if (prepared == CurrentTest())
        return;
    prepared = CurrentTest();
    // A default QSettings is found by the organization and application names, so the names must
    // have been set before this runs.
    QSettings().clear();
}

// The next answer the test has given; Cancel when it has given none.
template <typename Answer>
Answer NextAnswer(std::deque<Answer>& answers)
{
    // Answer may be any enumeration with a Cancel value; each of the three that use this has its
    // own.
    if (answers.empty())
        return Answer::Cancel;
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

}

UserPrompts::SaveAnswer ScriptedPrompts::AskSaveChanges(const QString& documentName)
{
    // The question is recorded before an answer is looked for, so a test can also see a question
    // it had not expected.
    saveQuestions.append(documentName);
    return NextAnswer(saveAnswers);
}

UserPrompts::OverwriteAnswer ScriptedPrompts::AskOverwriteChanged(const QString& path)
{
    overwriteQuestions.append(path);
    return NextAnswer(overwriteAnswers);
}

UserPrompts::ProtectedAnswer ScriptedPrompts::AskWriteProtected(const QString& path)
{
    protectedQuestions.append(path);
    return NextAnswer(protectedAnswers);
}

std::vector<UserPrompts::RecoveryChoice> ScriptedPrompts::AskRecovery(const std::vector<RecoveryEntry>& entries)
{
    recoveryQuestions.push_back(entries);
    // The default has one choice for each entry, in the same number; a recoveryChoice function
    // given by a test has to see to that itself.
    return recoveryChoice ? recoveryChoice(entries) : std::vector<RecoveryChoice>(entries.size(), RecoveryChoice::Later);
}

QString ScriptedPrompts::AskOpenFileName()
{
    // With no name queued the result is a null string. Unlike the prompts for saving and
    // importing, this one keeps no record of having been asked.
    if (openFileNames.empty())
        return {};
    QString name = openFileNames.front();
    openFileNames.pop_front();
    return name;
}

QString ScriptedPrompts::AskSaveFileName(const QString& suggestedName)
{
    saveFileProposals.append(suggestedName);
    if (saveFileNames.empty())
        return {};
    QString name = saveFileNames.front();
    saveFileNames.pop_front();
    return name;
}

QStringList ScriptedPrompts::AskImportFileNames(const QString& filter)
{
    importFilters.append(filter);
    if (importFileNames.empty())
        return {};
    // Each queued element is the whole answer to one dialog, so a test that imports two files at
    // once queues one list of two names.
    QStringList names = importFileNames.front();
    importFileNames.pop_front();
    return names;
}

void ScriptedPrompts::ReportError(const QString& message) { errors.append(message); }

void ScriptedPrompts::ReportInformation(const QString& message) { informations.append(message); }

int ScriptedPrompts::AskChoice(const QString& question, const QStringList& items)
{
    // The question takes index 0 of the record, so the item offered at index n is found at n + 1.
    choiceQuestions.push_back(QStringList{question} + items);
    if (choiceAnswers.empty())
        return -1;
    const int answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

bool ScriptedPrompts::AskOkCancel(const QString& question)
{
    okCancelQuestions.append(question);
    if (okCancelAnswers.empty())
        return false;
    bool answer = okCancelAnswers.front();
    okCancelAnswers.pop_front();
    return answer;
}

// An unset function counts as false, so the printer is refused; calling it unset would throw
// std::bad_function_call.
bool ScriptedPrompts::AskPrinter(QPrinter& printer) { return printerChoice && printerChoice(printer); }

void AppHarness::PrepareTest()
{
    EnsureTestApplication();
    // The names come before the clearing, which would otherwise open settings under other names.
    // The function called next is the file's own, reached through :: because this member hides it.
    CTarnwickApp::NameApplication();
    ::PrepareTest();
}

void AppHarness::PrepareQuickAutosaveTest()
{
    PrepareTest();
    // Written only after PrepareTest, which would clear them. The harness made next keeps them,
    // since the test already counts as prepared.
    QSettings settings;
    settings.setValue("Autosave/QuietSeconds", 0.05);
    settings.setValue("Autosave/LongestSeconds", 0.5);
}

AppHarness::AppHarness(const std::vector<std::string>& arguments)
{
    EnsureTestApplication();
    auto prompts = std::make_unique<ScriptedPrompts>();
    // Taken before the move, which leaves the local pointer null. The application then owns the
    // prompts, and m_prompts only refers to them.
    m_prompts = prompts.get();
    m_app = std::make_unique<CTarnwickApp>(std::move(prompts));
    // After the application has named itself, so that its own settings are the ones cleared.
    ::PrepareTest();
    // The settings have been cleared by now if this is the test's first harness; a later one
    // starts with what the earlier one left. The events then run so that the test meets an
    // application that has finished its queued start-up work.
    started = m_app->InitInstance(CommandLine::Parse(arguments));
    ProcessEvents();
}

AppHarness::~AppHarness()
{
    // Destroyed here rather than with the members, so that deletions it leaves queued are carried
    // out now and do not run into the next test.
    m_app.reset();
    ProcessEvents();
}

CTarnwickView* AppHarness::ActiveView() const { return m_app->GetMainFrame()->GetActiveView(); }

CTarnwickDoc* AppHarness::ActiveDocument() const { return m_app->GetMainFrame()->GetActiveDocument(); }

// Needs an open map: without one the active view is null, and this dereferences it.
CNetworkEditor& AppHarness::ActiveEditor() const { return ActiveView()->GetEditor(); }

QString AppHarness::Path(const QString& name) const { return QDir(TestFolder().path()).filePath(name); }

void AppHarness::ProcessEvents()
{
    // processEvents does not carry out deferred deletions by itself when called outside an event
    // loop, so they are sent explicitly: first those already waiting, then those the processed
    // events have added.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppHarness::Click(CNetworkEditor& editor, int x, int y, bool control)
{
    // As in Windows mouse messages, the left button's flag is set while it goes down and no longer
    // when it comes up, while Control is reported in both. Both events have the same point, so
    // nothing is dragged.
    UINT keys = control ? MK_CONTROL : 0;
    editor.OnLButtonDown(MK_LBUTTON | keys, CPoint(x, y));
    editor.OnLButtonUp(keys, CPoint(x, y));
}

void AppHarness::Place(unsigned int command, int x, int y)
{
    m_app->GetMainFrame()->OnCommand(command);
    Click(ActiveEditor(), x, y);
}

void StartRecoveryLockHolder(QProcess& holder, const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TARNWICK_HOLDER_FOLDER", folder);
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RecoveryLockHolder.*"});
    // A process that has ended also stops the wait, so a failed start is reported at once and not
    // after the full minute. The next check then tells the two cases apart and shows what the
    // process wrote to its error output.
    ASSERT_TRUE(WaitFor([&] { return holder.readAllStandardOutput().contains("ready") || holder.state() == QProcess::NotRunning; }));
    ASSERT_EQ(holder.state(), QProcess::Running) << holder.readAllStandardError().toStdString();
}

TestDataFolder::TestDataFolder()
{
    // The test application names its own data location when it is made: before this one.
    EnsureTestApplication();
    // The earlier value is the one EnsureTestApplication set, or that of an enclosing
    // TestDataFolder; nested ones therefore restore in reverse order.
    m_previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_folder.path().toUtf8());
}

TestDataFolder::~TestDataFolder() { qputenv("XDG_DATA_HOME", m_previous); }

HugeSparseFile::HugeSparseFile()
{
    // A petabyte: more than the address space of the process, whatever the machine's memory.
    constexpr qint64 kSize = qint64{1} << 50;
    // The first place whose file system accepts the size is used. A folder that fails is removed
    // with its contents at the end of its turn, and if both fail m_path stays empty.
    for (const QString& place : {QStringLiteral("/dev/shm"), QDir::tempPath()}) {
        auto folder = std::make_unique<QTemporaryDir>(QDir(place).filePath(QStringLiteral("tarnwick-XXXXXX")));
        if (!folder->isValid())
            continue;
        QFile file(QDir(folder->path()).filePath(QStringLiteral("huge.map")));
        // resize only sets the length; no bytes are written, which is why 2^50 of them can fit.
        if (file.open(QIODevice::WriteOnly) && file.resize(kSize)) {
            m_path = file.fileName();
            m_folder = std::move(folder);
            return;
        }
    }
}

bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // running any events.
    while (!condition()) {
        if (clock.elapsed() > 60000)
            return false;
        // Handles pending events for at most 20 ms; the short sleep after it keeps the loop from
        // using a whole processor while it waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    // Not ASSERT, which cannot be used in a function that returns a value: a file that does not
    // open fails the test, and the result is an empty string.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    // The file is closed when this goes out of scope, so the bytes are written out before the
    // function returns.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string WriteMap(const QTemporaryDir& folder, const char* name, const std::string& bytes)
{
    const QString path = folder.filePath(QLatin1String(name));
    WriteBytes(path, bytes);
    return path.toStdString();
}

QRect InkBounds(const QImage& image)
{
    // Uniting with a null rectangle gives the other one, so the first dark pixel sets the bounds
    // and a blank image returns null. Dark pixels at (3, 4) and (10, 6) give a rectangle at (3,
    // 4), 8 wide and 3 high.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 245)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
