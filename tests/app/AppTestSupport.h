// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/UserPrompts.h"

class CTarnwickApp;
class CTarnwickDoc;
class CTarnwickView;
class CNetworkEditor;
class CommandLine;
class QProcess;

// One QApplication for the test process, never destroyed: Qt's own statics go at exit and must
// not find it half gone. Its settings live in a folder of their own, never in the user's.
void EnsureTestApplication();

// Answers the document framework's questions as a test tells it, and records what was asked.
class ScriptedPrompts : public UserPrompts {
public:
    SaveAnswer AskSaveChanges(const QString& documentName) override;
    OverwriteAnswer AskOverwriteChanged(const QString& path) override;
    ProtectedAnswer AskWriteProtected(const QString& path) override;
    std::vector<RecoveryChoice> AskRecovery(const std::vector<RecoveryEntry>& entries) override;
    QString AskOpenFileName() override;
    QString AskSaveFileName(const QString& suggestedName) override;
    QStringList AskImportFileNames(const QString& filter) override;
    void ReportError(const QString& message) override;
    void ReportInformation(const QString& message) override;
    bool AskOkCancel(const QString& question) override;
    bool AskPrinter(QPrinter& printer) override;
    int AskChoice(const QString& question, const QStringList& items) override;

    std::deque<SaveAnswer> saveAnswers;  // an unexpected question is answered Cancel
    std::deque<OverwriteAnswer> overwriteAnswers;  // likewise
    std::deque<ProtectedAnswer> protectedAnswers;  // likewise
    std::deque<QString> openFileNames;
    std::deque<QString> saveFileNames;
    std::deque<QStringList> importFileNames;  // an unexpected question is answered with none
    std::deque<bool> okCancelAnswers;  // an unexpected question is answered Cancel
    std::deque<int> choiceAnswers;  // likewise (-1)
    std::function<bool(QPrinter&)> printerChoice;
    // Unset: Later for every map.
    std::function<std::vector<RecoveryChoice>(const std::vector<RecoveryEntry>&)> recoveryChoice;

    QStringList saveQuestions;  // the document names asked about
    QStringList saveFileProposals;  // the names Save As proposed
    QStringList overwriteQuestions;  // the paths asked about
    QStringList protectedQuestions;  // the paths asked about
    std::vector<std::vector<RecoveryEntry>> recoveryQuestions;  // the entries offered, each time
    QStringList errors;
    QStringList informations;
    QStringList importFilters;  // the filters the import dialogs offered
    QStringList okCancelQuestions;
    std::vector<QStringList> choiceQuestions;  // the question, then the items
};

// A running application on Qt's offscreen platform, with its settings in a temporary folder and
// its prompts answered by the test.
class AppHarness {
public:
    explicit AppHarness(const std::vector<std::string>& arguments = {});
    ~AppHarness();
    // What the first harness of a test does before the application starts: the QApplication
    // made, the running test's settings started afresh. For a test that writes settings which
    // its first harness is to read.
    static void PrepareTest();
    // PrepareTest, and recovery files written a twentieth of a second after a change.
    static void PrepareQuickAutosaveTest();

    CTarnwickApp& App() { return *m_app; }
    ScriptedPrompts& Prompts() { return *m_prompts; }
    CTarnwickView* ActiveView() const;
    CTarnwickDoc* ActiveDocument() const;
    CNetworkEditor& ActiveEditor() const;
    // A path in the test's own temporary folder.
    QString Path(const QString& name) const;
    // Lets queued work run (deferred deletions, timers of zero time).
    static void ProcessEvents();

    // Clicks the left button on the canvas at window point (x, y) (press and release).
    static void Click(CNetworkEditor& editor, int x, int y, bool control = false);
    // Places a symbol with the toolbar command at window point (x, y).
    void Place(unsigned int command, int x, int y);

    bool started = false;

private:
    std::unique_ptr<CTarnwickApp> m_app;
    ScriptedPrompts* m_prompts;
};

// Starts another program, a process of this test binary (RecoveryLockHolder), that writes one
// recovery file into the folder and holds its lock until it is killed. Fails the test unless it
// has written it and runs.
void StartRecoveryLockHolder(QProcess& holder, const QString& folder);

// The data location (XDG_DATA_HOME) in a folder of its own while this lives, so that only the
// running test's recovery files are in it.
class TestDataFolder {
public:
    TestDataFolder();
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;
    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

// A file far larger than any memory, all of it a hole that takes no room on disk, so that reading
// it can only fail for want of memory. The path is empty when no file system at hand holds one.
class HugeSparseFile {
public:
    HugeSparseFile();
    const QString& Path() const { return m_path; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};

// Waits for the condition while the application runs, within a bound no loaded machine reaches.
bool WaitFor(const std::function<bool()>& condition);

std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);
// Writes the map into the folder under the name; its path, as a command-line argument.
std::string WriteMap(const QTemporaryDir& folder, const char* name, const std::string& bytes);
// The smallest rectangle holding every pixel darker than the paper's near-white.
QRect InkBounds(const QImage& image);
