// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CTarnwickApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

#include <algorithm>

#include "app/AppIcons.h"
#include "app/AppResources.h"
#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "app/FullTitlesSetting.h"
#include "app/LegacyLocationMigration.h"
#include "app/Version.h"
#include "app/files/FileAccess.h"
#include "app/recovery/AutosaveManager.h"
#include "app/startup/CommandLine.h"
#include "app/startup/ExitSignals.h"
#include "network/CNetworkEditor.h"
#include "network/NetworkResources.h"
#include "platform/qt/window/QtWindowSystem.h"

// A program ended by a signal exits with this plus the signal's number, as the shell reports it.
constexpr int kSignalExitBase = 128;

// The pictures are in the static library; the linker keeps them only when they are asked for.
static void InitResources() { Q_INIT_RESOURCE(tarnwick); }

// The windows are not built here: InitInstance makes the main frame, and GetMainFrame gives null
// until then.
CTarnwickApp::CTarnwickApp(std::unique_ptr<UserPrompts> prompts)
    : m_prompts(prompts ? std::move(prompts) : std::make_unique<QtUserPrompts>()), m_recentFiles(kRecentFileCount)
{
    InitResources();
    // Has to happen before the first QSettings() is made without arguments, as InitInstance and
    // SaveRecentFiles do, because such an object finds its file by these names.
    NameApplication();
}

void CTarnwickApp::NameApplication()
{
    // Named after the program, as its desktop entry and icons: ~/.config/tarnwick/tarnwick.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("tarnwick"));
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
    QCoreApplication::setApplicationVersion(QLatin1String(kTarnwickVersion));
}

// KeepFiles is called before the windows are closed because closing a map reaches
// AutosaveManager::Forget, through OnViewDestroyed or CloseAllDocuments itself.
CTarnwickApp::~CTarnwickApp()
{
    // Maps still open here were never asked about: their recovery files stay.
    if (m_autosave)
        m_autosave->KeepFiles();
    // The windows go first: the maps they show and the window system they use outlive them.
    CloseAllDocuments();
    m_mainFrame.reset();
}

// The pointers are borrowed from m_documents, so each holds only until its map is closed.
std::vector<AutosavedMap*> CTarnwickApp::GetOpenMaps() const
{
    std::vector<AutosavedMap*> maps;
    maps.reserve(m_documents.size());
    for (const auto& document : m_documents)
        maps.push_back(document.get());
    return maps;
}

// A print run, and a start where no named map opens, return before autosave, the exit signals and
// the visible window are set up. Otherwise the maps are opened first, then the window is shown,
// and recovery is offered last, on top of it.
bool CTarnwickApp::InitInstance(const CommandLine& commandLine)
{
    RegisterAppResources();
    RegisterNetworkResources();
    m_windowSystem = std::make_unique<QtWindowSystem>();
    QApplication::setWindowIcon(AppIcons::Application());

    // Runs before the recent files are loaded, so the list is read from the settings as this call
    // leaves them.
    LegacyLocationMigration::Run();
    m_recentFiles.Load(QSettings());
    m_mainFrame = std::make_unique<CMainFrame>(*this);

    switch (commandLine.action) {
    case CommandLine::Action::PrintMap: {
        // Band titles are set on this document's map alone, not through the application's
        // SetFullTitles, so the saved setting stays as the user left it.
        CTarnwickDoc* document = OpenDocumentFile(QString::fromStdString(commandLine.file));
        if (document && commandLine.bandTitles)
            document->m_map.SetFullTitles(false);
        // A map that did not open and a print that failed both give exit code 1. The false
        // returned next means only that no event loop is to start.
        m_exitCode = document && PrintOnDefaultPrinter(*document, commandLine.fit) ? 0 : 1;
        return false;
    }
    case CommandLine::Action::OpenMap: {
        QStringList paths;
        for (const std::string& file : commandLine.files)
            paths.append(QString::fromStdString(file));
        // Each map that cannot be opened has been reported; when not one opens, the start fails.
        if (OpenFiles(paths).size() == paths.size()) {
            m_exitCode = 1;
            return false;
        }
        break;
    }
    // The empty map is remembered so that restored maps can take its place. With files on the
    // command line m_startMap stays null and nothing is cleared away.
    default: m_startMap = OnFileNew(); break;
    }
    // Made only past the early returns above, so m_autosave is null throughout a print run.
    // OnDocumentSaved, OnViewDestroyed and CloseAllDocuments test it for that reason.
    m_autosave = std::make_unique<AutosaveManager>(*this);
    m_exitSignals = std::make_unique<ExitSignals>();
    // Connected before the recovery dialog can run, so a signal arriving meanwhile is handled too.
    // Signal 15, for example, ends the program with exit code 128 + 15 = 143.
    connect(m_exitSignals.get(), &ExitSignals::Received, this, [this](int signal) { EndWithoutAsking(kSignalExitBase + signal); });
    // The session may end the program right after this.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_autosave->WriteAllNow(); });
    m_mainFrame->show();
    connect(m_autosave.get(), &AutosaveManager::ProblemChanged, this, &CTarnwickApp::ShowRecoveryProblem);
    // A problem met before the connection above was made reached no slot, so the current one is
    // fetched by hand.
    if (!m_autosave->Problem().isEmpty())
        ShowRecoveryProblem(m_autosave->Problem());
    OfferRecovery();
    // A signal during the recovery dialog: the event loop is not to start at all.
    if (m_ending)
        return false;
    m_mainFrame->UpdateCommandUI();
    return true;
}

// Nothing is asked, so unsaved changes survive only in the recovery files: they are written first,
// then marked to be kept when the destructor closes the maps.
void CTarnwickApp::EndWithoutAsking(int exitCode)
{
    m_autosave->WriteAllNow();
    m_autosave->KeepFiles();
    // QCoreApplication::exit does not stop an event loop that has yet to start. The flag lets
    // InitInstance see, after the recovery dialog, that the end was already asked for.
    m_ending = true;
    m_exitCode = exitCode;
    QCoreApplication::exit(exitCode);
}

// The orphans stay claimed while the user decides, and the claims are released at the end on every
// path, also when there were none.
void CTarnwickApp::OfferRecovery()
{
    RecoveryStore& store = m_autosave->Store();
    const std::vector<RecoveryEntry> orphans = store.ClaimOrphans();
    if (!orphans.empty()) {
        const std::vector<UserPrompts::RecoveryChoice> choices = m_prompts->AskRecovery(orphans);
        bool restored = false;
        // Choices are matched to orphans by position. If fewer come back than there are orphans,
        // the rest are left alone, as with Later: two choices for three orphans leave the third
        // file untouched.
        for (std::size_t i = 0; i < orphans.size() && i < choices.size(); ++i) {
            switch (choices[i]) {
            // RestoreDocument stands on the left of the "or" so that it runs for every chosen map;
            // the other way round, the first success would skip the rest.
            case UserPrompts::RecoveryChoice::Restore: restored = RestoreDocument(orphans[i]) || restored; break;
            case UserPrompts::RecoveryChoice::Discard: store.Remove(orphans[i].id); break;
            case UserPrompts::RecoveryChoice::Later: break;
            }
        }
        // Done after the loop, so the start map goes only when at least one other map has really
        // taken its place.
        if (restored)
            CloseUntouchedStartMap();
    }
    store.ReleaseClaims();
}

// An empty problem clears the note and returns before the exchange, so it does not use up the one
// message.
void CTarnwickApp::ShowRecoveryProblem(const QString& problem)
{
    m_mainFrame->SetRecoveryNote(problem);
    // Once while the program runs, as editors do for a swap file; the note stays meanwhile.
    if (problem.isEmpty() || std::exchange(m_recoveryProblemTold, true))
        return;
    m_prompts->ReportError(problem + QStringLiteral(" Until this is mended, your changes are kept only when you save them."));
}

void CTarnwickApp::CloseUntouchedStartMap()
{
    // The empty map a start without files opens is in the way of the maps restored instead.
    CTarnwickDoc* start = std::exchange(m_startMap, nullptr);
    // Every test must hold: no file, no unsaved change, no symbols and no links. A start map the
    // user has worked on therefore stays open beside the restored ones.
    if (start && start->GetPathName().isEmpty() && !start->m_map.IsModified() && start->m_map.GetSize() == 0 &&
        start->m_map.GetLinks().empty())
        CloseDocument(*start);
}

// Every failing return comes before Adopt, so the entry is not taken over and its recovery file is
// not removed here.
CTarnwickDoc* CTarnwickApp::RestoreDocument(const RecoveryEntry& entry)
{
    std::optional<std::string> bytes = m_autosave->Store().ReadMap(entry);
    if (!bytes) {
        m_prompts->ReportError(QStringLiteral("Cannot restore \"%1\": its recovery file cannot be read.").arg(entry.DisplayName()));
        return nullptr;
    }
    // A map open under the same path (from the command line) gives way to its newer changes.
    for (const auto& open : m_documents) {
        // Closing erases the map from m_documents, which invalidates this loop's iterators, so
        // both outcomes leave the loop at once. If the user cancels the save question, the open
        // map stays and the restore is given up.
        if (!entry.originalPath.isEmpty() && open->GetPathName() == entry.originalPath) {
            if (!CloseDocument(*open))
                return nullptr;
            break;
        }
    }
    auto document = std::make_unique<CTarnwickDoc>(*this);
    document->OnNewDocument();
    try {
        document->Serialize(*bytes);
    } catch (const std::bad_alloc&) {
        // The recovery file stays for a later start.
        m_prompts->ReportError(FileAccess::NotEnoughMemory(m_autosave->Store().MapPath(entry.id)));
        return nullptr;
    }
    // The counter is shared with OnFileNew, so names do not repeat: beside a start map named
    // Tarnwi1, the first unnamed restored map becomes Tarnwi2.
    if (entry.originalPath.isEmpty()) {
        document->SetTitle(QStringLiteral("Tarnwi%1").arg(++m_untitledCount));
    } else {
        document->SetPathName(entry.originalPath);
        // The stamp comes from the entry and not from the file as it is now, so DoSave can still
        // notice that the file on disk no longer matches it.
        document->SetDiskStamp(entry.stamp);
    }
    CTarnwickDoc* restored = AddDocument(std::move(document));
    // Made while the recovery dialog had the focus, the window would not become the active one:
    // the next Save is to be this map's.
    m_mainFrame->GetMdiArea()->setActiveSubWindow(restored->GetViews().front()->GetFrame());
    // Not in its file: the map stays modified until it is saved.
    restored->m_map.SetModified(true);
    m_autosave->Adopt(*restored, entry);
    return restored;
}

void CTarnwickApp::OnDocumentSaved(CTarnwickDoc& document)
{
    if (m_autosave)
        m_autosave->OnSaved(document);
}

// Made on first use and then kept, so what is chosen in the page setup lasts while the program
// runs. PrintOnDefaultPrinter uses a printer of its own and does not see these choices.
QPrinter& CTarnwickApp::GetPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CTarnwickApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&GetPrinter(), m_mainFrame.get());
    dialog.exec();
}

void CTarnwickApp::OnAppAbout()
{
    CAboutDlg about(m_mainFrame.get());
    about.exec();
}

CTarnwickDoc* CTarnwickApp::AddDocument(std::unique_ptr<CTarnwickDoc> document)
{
    // The document is in the list before its first view exists, as OnViewDestroyed looks for it
    // there. The raw pointer stays good when the vector grows, since only the owning pointers
    // move.
    m_documents.push_back(std::move(document));
    CTarnwickDoc* added = m_documents.back().get();
    CreateView(*added);
    return added;
}

CTarnwickDoc* CTarnwickApp::OnFileNew()
{
    auto document = std::make_unique<CTarnwickDoc>(*this);
    if (!document->OnNewDocument())
        return nullptr;
    document->SetTitle(QStringLiteral("Tarnwi%1").arg(++m_untitledCount));
    return AddDocument(std::move(document));
}

CTarnwickDoc* CTarnwickApp::OnFileOpen()
{
    QString path = m_prompts->AskOpenFileName();
    return path.isEmpty() ? nullptr : OpenDocumentFile(path);
}

// Paths are compared in the absolute form that SetPathName stores: with /data as the current
// folder, "a.map" finds an open "/data/a.map".
CTarnwickDoc* CTarnwickApp::OpenDocumentFile(const QString& path)
{
    QString absolute = QFileInfo(path).absoluteFilePath();
    for (const auto& open : m_documents) {
        if (open->GetPathName() == absolute) {
            if (!open->GetViews().empty())
                m_mainFrame->GetMdiArea()->setActiveSubWindow(open->GetViews().front()->GetFrame());
            return open.get();
        }
    }
    auto document = std::make_unique<CTarnwickDoc>(*this);
    // OnOpenDocument also refuses when the user cancels the page choice or declines a file without
    // a map, so those cases reach the recent list's Remove as well.
    if (!document->OnOpenDocument(path)) {
        m_recentFiles.Remove(path);
        SaveRecentFiles();
        return nullptr;
    }
    // An imported map gets a title but no path. Its first save therefore asks for a name instead
    // of writing over the file it came from, and it is not added to the recent files here.
    if (document->IsImported())
        document->SetTitle(QFileInfo(path).fileName());
    else
        document->SetPathName(path);
    return AddDocument(std::move(document));
}

QStringList CTarnwickApp::OpenFiles(const QStringList& paths)
{
    QStringList notOpened;
    for (const QString& path : paths)
        if (!OpenDocumentFile(path))
            notOpened.append(path);
    // During the start the main window is still hidden, and InitInstance shows it later. Only a
    // running program needs bringing to the front.
    if (m_mainFrame->isVisible()) {
        m_mainFrame->raise();
        m_mainFrame->activateWindow();
    }
    return notOpened;
}

void CTarnwickApp::OpenRecentFile(int index)
{
    if (index >= 0 && index < m_recentFiles.Files().size())
        OpenDocumentFile(m_recentFiles.Files()[index]);
}

// The view is not freed by the caller: CloseDocument and CloseAllDocuments delete its frame.
// OnInitialUpdate waits until the view sits in that frame.
CTarnwickView* CTarnwickApp::CreateView(CTarnwickDoc& document)
{
    auto* view = new CTarnwickView(*this, document);
    m_mainFrame->AddChildFrame(view);
    view->OnInitialUpdate();
    return view;
}

CTarnwickView* CTarnwickApp::OnWindowNew(CTarnwickDoc& document) { return CreateView(document); }

bool CTarnwickApp::SaveAllModified()
{
    // Stops at the first cancelled question. Maps saved before it stay saved, and no window is
    // closed here.
    return std::all_of(m_documents.begin(), m_documents.end(), [](const auto& document) {
        return document->SaveModified();
    });
}

bool CTarnwickApp::CloseDocument(CTarnwickDoc& document)
{
    if (!document.SaveModified())
        return false;
    // Deleting the last window deletes the document.
    std::vector<CTarnwickView*> views = document.GetViews();
    // The loop runs over a copy, because the document and its own list of views are gone once the
    // last window is deleted. The document must not be used after this.
    for (CTarnwickView* view : views)
        delete view->GetFrame();
    return true;
}

// Asks nothing, so any question must come earlier, from SaveAllModified. Each round deletes the
// windows of the last map, and the loop advances because OnViewDestroyed then erases that map.
void CTarnwickApp::CloseAllDocuments()
{
    while (!m_documents.empty()) {
        CTarnwickDoc& document = *m_documents.back();
        std::vector<CTarnwickView*> views = document.GetViews();
        // Without a view no OnViewDestroyed will ever come for this map, so its steps are done
        // here; otherwise the loop would not end.
        if (views.empty()) {
            if (m_autosave)
                m_autosave->Forget(document);
            m_documents.pop_back();
            continue;
        }
        for (CTarnwickView* view : views)
            delete view->GetFrame();
    }
}

bool CTarnwickApp::CanCloseFrame(CChildFrame& frame)
{
    const std::vector<CTarnwickView*>& views = frame.GetView()->GetDocument().GetViews();
    // A window that is itself closing does not count as staying. Of two windows on one map, the
    // first may close without a question, but when both are closing SaveModified decides.
    bool othersStay = std::any_of(views.begin(), views.end(), [&](const CTarnwickView* view) {
        return view->GetFrame() != &frame && !view->GetFrame()->IsClosing();
    });
    return othersStay || frame.GetView()->GetDocument().SaveModified();
}

void CTarnwickApp::OnViewDestroyed(CTarnwickDoc& document)
{
    // Relies on the view having been taken off the document's list before this call; while others
    // remain, the map stays open.
    if (!document.GetViews().empty())
        return;
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [&](const auto& open) { return open.get() == &document; });
    if (it == m_documents.end())
        return;
    if (m_autosave)
        m_autosave->Forget(document);
    // Cleared before the erase destroys the document, so CloseUntouchedStartMap cannot meet a
    // dangling pointer.
    if (m_startMap == &document)
        m_startMap = nullptr;
    m_documents.erase(it);
}

bool CTarnwickApp::PrintOnDefaultPrinter(CTarnwickDoc& document, bool fit)
{
    QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        m_prompts->ReportError(
            QStringLiteral("Cannot print \"%1\": no printer is installed.").arg(document.GetPathName()));
        return false;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(document.GetTitle());
    // Printing goes through the map's first view, so the document must have one. AddDocument gives
    // it one even when the main window is never shown.
    return document.GetViews().front()->PrintTo(printer, fit ? PrintScaling::Mode::FitToPage
                                                             : PrintScaling::Mode::ActualSize);
}

void CTarnwickApp::AddToRecentFileList(const QString& path)
{
    m_recentFiles.Add(path);
    SaveRecentFiles();
}

void CTarnwickApp::SaveRecentFiles()
{
    QSettings settings;
    m_recentFiles.Save(settings);
}

void CTarnwickApp::SetFullTitles(bool full)
{
    FullTitlesSetting::Save(full);
    // Saving above serves maps opened later, whose constructor reads the setting. Maps already
    // open took their value then, so each is changed here and its windows redrawn.
    for (const std::unique_ptr<CTarnwickDoc>& document : m_documents) {
        document->m_map.SetFullTitles(full);
        for (CTarnwickView* view : document->GetViews())
            view->GetEditor().RedrawWindow();
    }
}
