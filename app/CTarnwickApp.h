// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "app/RecentFileList.h"
#include "app/UserPrompts.h"
#include "app/recovery/OpenMaps.h"
#include "app/recovery/RecoveryEntry.h"
#include "network/CNetworkEditorClipboardHandler.h"
#include "platform/Types.h"

class AutosaveManager;
class CChildFrame;
class CMainFrame;
class CommandLine;
class CTarnwickDoc;
class CTarnwickView;
class ExitSignals;
class QPrinter;
class QtWindowSystem;

// The application: the main frame, the open documents, the clipboard all maps share, and the
// document framework (New, Open, Save, Close and the save prompts, file errors, recent files).
class CTarnwickApp : public QObject, public OpenMaps {
    Q_OBJECT
public:
    // Needs a QApplication. The prompts default to Qt's dialogs.
    explicit CTarnwickApp(std::unique_ptr<UserPrompts> prompts = nullptr);
    ~CTarnwickApp() override;
    // The names the settings, the data location and the recovery folder go by.
    static void NameApplication();

    // Registers the resources, installs the Qt window system, builds the main frame, carries
    // out the command line and offers the maps a crash or a kill left behind. False when the
    // program is to end (the exit code says how).
    bool InitInstance(const CommandLine& commandLine);
    int GetExitCode() const { return m_exitCode; }

    CNetworkEditorClipboardHandler m_clipboardHandler;

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    UserPrompts& Prompts() { return *m_prompts; }
    QPrinter& GetPrinter();

    CTarnwickDoc* OnFileNew();
    CTarnwickDoc* OnFileOpen();
    // Activates the map when it is open already; a file error is reported and gives none.
    CTarnwickDoc* OpenDocumentFile(const QString& path);
    // Opens each map in turn (a running program handed them over, or the command line named them)
    // and brings the main window to the front; those that did not open.
    QStringList OpenFiles(const QStringList& paths);
    void OpenRecentFile(int index);
    CTarnwickView* OnWindowNew(CTarnwickDoc& document);
    void OnFilePrintSetup();
    void OnAppAbout();

    // Asks about every modified map; false when one was cancelled.
    bool SaveAllModified();
    // Asks whether to save, then closes every window of the map. False when cancelled.
    bool CloseDocument(CTarnwickDoc& document);
    void CloseAllDocuments();
    // A window may close: it is not the map's last, or the map may be given up.
    bool CanCloseFrame(CChildFrame& frame);
    // The view has gone; a map without views is closed.
    void OnViewDestroyed(CTarnwickDoc& document);

    // Prints the map on the default printer, without a dialog (the --print switch); fitted to
    // one page with fit (--fit), else at actual size.
    bool PrintOnDefaultPrinter(CTarnwickDoc& document, bool fit = false);

    // View > Full Titles: kept in the settings, and shown at once by every open map.
    void SetFullTitles(bool full);

    const std::vector<std::unique_ptr<CTarnwickDoc>>& GetDocuments() const { return m_documents; }
    std::vector<AutosavedMap*> GetOpenMaps() const override;
    const RecentFileList& GetRecentFiles() const { return m_recentFiles; }
    void AddToRecentFileList(const QString& path);

    // Lists the recovery files no running program owns and does with each what the user chooses.
    void OfferRecovery();
    // Opens the entry's map, modified, under its original path when it had one.
    CTarnwickDoc* RestoreDocument(const RecoveryEntry& entry);
    // The map is in its file now.
    void OnDocumentSaved(CTarnwickDoc& document);
    // None while printing from the command line.
    AutosaveManager* GetAutosave() const { return m_autosave.get(); }

private:
    void CloseUntouchedStartMap();
    // The recovery files' problem in the status bar, and in a message the first time.
    void ShowRecoveryProblem(const QString& problem);
    CTarnwickDoc* AddDocument(std::unique_ptr<CTarnwickDoc> document);
    // Before the program ends on a signal or the desktop session's end: every modified map's
    // recovery file is on disk, and stays.
    void EndWithoutAsking(int exitCode);
    CTarnwickView* CreateView(CTarnwickDoc& document);
    void SaveRecentFiles();

    std::unique_ptr<UserPrompts> m_prompts;
    std::unique_ptr<QtWindowSystem> m_windowSystem;
    std::unique_ptr<QPrinter> m_printer;
    RecentFileList m_recentFiles;
    std::vector<std::unique_ptr<CTarnwickDoc>> m_documents;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<AutosaveManager> m_autosave;
    std::unique_ptr<ExitSignals> m_exitSignals;
    int m_untitledCount = 0;
    // The new map a start without files opened, until it is closed or gives way to restored maps.
    CTarnwickDoc* m_startMap = nullptr;
    bool m_recoveryProblemTold = false;
    int m_exitCode = 0;
    bool m_ending = false;
};
