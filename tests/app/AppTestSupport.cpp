#include "tests/app/AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickView.h"
#include "app/CommandLine.h"
#include "network/CNetworkEditor.h"

// Fontconfig keeps caches it never frees, whoever uses it; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// One QApplication for the test process, never destroyed: Qt's own statics go at exit and must
// not find it half gone. Its settings live in a folder of their own, never in the user's.
void EnsureApplication()
{
    if (qApp)
        return;
    static QTemporaryDir settingsFolder;
    qputenv("XDG_CONFIG_HOME", QDir(settingsFolder.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(settingsFolder.path()).filePath("data").toUtf8());
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

const testing::TestInfo* CurrentTest() { return testing::UnitTest::GetInstance()->current_test_info(); }

// A folder of the running test's own, made on its first use in that test.
QTemporaryDir& TestFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static const testing::TestInfo* owner = nullptr;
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
    if (prepared == CurrentTest())
        return;
    prepared = CurrentTest();
    QSettings().clear();
}

}

UserPrompts::SaveAnswer ScriptedPrompts::AskSaveChanges(const QString& documentName)
{
    saveQuestions.append(documentName);
    if (saveAnswers.empty())
        return SaveAnswer::Cancel;
    SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::AskOpenFileName()
{
    if (openFileNames.empty())
        return {};
    QString name = openFileNames.front();
    openFileNames.pop_front();
    return name;
}

QString ScriptedPrompts::AskSaveFileName(const QString&)
{
    if (saveFileNames.empty())
        return {};
    QString name = saveFileNames.front();
    saveFileNames.pop_front();
    return name;
}

void ScriptedPrompts::ReportError(const QString& message) { errors.append(message); }

bool ScriptedPrompts::AskPrinter(QPrinter& printer) { return printerChoice && printerChoice(printer); }

AppHarness::AppHarness(const std::vector<std::string>& arguments)
{
    EnsureApplication();
    auto prompts = std::make_unique<ScriptedPrompts>();
    m_prompts = prompts.get();
    m_app = std::make_unique<CTarnwickApp>(std::move(prompts));
    // After the application has named itself, so that its own settings are the ones cleared.
    PrepareTest();
    started = m_app->InitInstance(CommandLine::Parse(arguments));
    ProcessEvents();
}

AppHarness::~AppHarness()
{
    m_app.reset();
    ProcessEvents();
}

CTarnwickView* AppHarness::ActiveView() const { return m_app->GetMainFrame()->GetActiveView(); }

CTarnwickDoc* AppHarness::ActiveDocument() const { return m_app->GetMainFrame()->GetActiveDocument(); }

CNetworkEditor& AppHarness::ActiveEditor() const { return ActiveView()->GetEditor(); }

QString AppHarness::Path(const QString& name) const { return QDir(TestFolder().path()).filePath(name); }

void AppHarness::ProcessEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppHarness::Click(CNetworkEditor& editor, int x, int y, bool control)
{
    UINT keys = control ? MK_CONTROL : 0;
    editor.OnLButtonDown(MK_LBUTTON | keys, CPoint(x, y));
    editor.OnLButtonUp(keys, CPoint(x, y));
}

void AppHarness::Place(unsigned int command, int x, int y)
{
    m_app->GetMainFrame()->OnCommand(command);
    Click(ActiveEditor(), x, y);
}

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
