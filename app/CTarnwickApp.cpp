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
#include "app/CommandLine.h"
#include "network/NetworkResources.h"
#include "platform/qt/QtWindowSystem.h"

// The pictures are in the static library; the linker keeps them only when they are asked for.
static void InitResources() { Q_INIT_RESOURCE(tarnwick); }

CTarnwickApp::CTarnwickApp(std::unique_ptr<UserPrompts> prompts)
    : m_prompts(prompts ? std::move(prompts) : std::make_unique<QtUserPrompts>()), m_recentFiles(kRecentFileCount)
{
    InitResources();
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
}

CTarnwickApp::~CTarnwickApp()
{
    // The windows go first: the maps they show and the window system they use outlive them.
    CloseAllDocuments();
    m_mainFrame.reset();
}

bool CTarnwickApp::InitInstance(const CommandLine& commandLine)
{
    RegisterAppResources();
    RegisterNetworkResources();
    m_windowSystem = std::make_unique<QtWindowSystem>();
    QApplication::setWindowIcon(AppIcons::Application());

    m_recentFiles.Load(QSettings());
    m_mainFrame = std::make_unique<CMainFrame>(*this);

    switch (commandLine.action) {
    case CommandLine::Action::PrintMap: {
        CTarnwickDoc* document = OpenDocumentFile(QString::fromStdString(commandLine.file));
        m_exitCode = document && PrintOnDefaultPrinter(*document) ? 0 : 1;
        return false;
    }
    case CommandLine::Action::OpenMap: {
        // An unreadable file has been reported; the application starts with the others.
        QStringList paths;
        for (const std::string& file : commandLine.files)
            paths.append(QString::fromStdString(file));
        OpenFiles(paths);
        break;
    }
    default: OnFileNew(); break;
    }
    m_mainFrame->show();
    m_mainFrame->UpdateCommandUI();
    return true;
}

QPrinter& CTarnwickApp::GetPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CTarnwickApp::OnCommand(UINT id)
{
    switch (id) {
    case ID_FILE_NEW: OnFileNew(); break;
    case ID_FILE_OPEN: OnFileOpen(); break;
    case ID_FILE_PRINT_SETUP: {
        QPageSetupDialog dialog(&GetPrinter(), m_mainFrame.get());
        dialog.exec();
        break;
    }
    case ID_APP_ABOUT: {
        CAboutDlg about(m_mainFrame.get());
        about.exec();
        break;
    }
    default: break;
    }
}

CTarnwickDoc* CTarnwickApp::AddDocument(std::unique_ptr<CTarnwickDoc> document)
{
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
    if (!document->OnOpenDocument(path)) {
        m_recentFiles.Remove(path);
        SaveRecentFiles();
        return nullptr;
    }
    document->SetPathName(path);
    return AddDocument(std::move(document));
}

int CTarnwickApp::OpenFiles(const QStringList& paths)
{
    int opened = 0;
    for (const QString& path : paths)
        opened += OpenDocumentFile(path) ? 1 : 0;
    if (m_mainFrame->isVisible()) {
        m_mainFrame->raise();
        m_mainFrame->activateWindow();
    }
    return opened;
}

void CTarnwickApp::OpenRecentFile(int index)
{
    if (index >= 0 && index < m_recentFiles.Files().size())
        OpenDocumentFile(m_recentFiles.Files()[index]);
}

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
    for (CTarnwickView* view : views)
        delete view->GetFrame();
    return true;
}

void CTarnwickApp::CloseAllDocuments()
{
    while (!m_documents.empty()) {
        CTarnwickDoc& document = *m_documents.back();
        std::vector<CTarnwickView*> views = document.GetViews();
        if (views.empty()) {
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
    bool othersStay = std::any_of(views.begin(), views.end(), [&](const CTarnwickView* view) {
        return view->GetFrame() != &frame && !view->GetFrame()->IsClosing();
    });
    return othersStay || frame.GetView()->GetDocument().SaveModified();
}

void CTarnwickApp::OnViewDestroyed(CTarnwickDoc& document)
{
    if (!document.GetViews().empty())
        return;
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [&](const auto& open) { return open.get() == &document; });
    if (it != m_documents.end())
        m_documents.erase(it);
}

bool CTarnwickApp::PrintOnDefaultPrinter(CTarnwickDoc& document)
{
    QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        m_prompts->ReportError(
            QStringLiteral("Cannot print \"%1\": no printer is installed.").arg(document.GetPathName()));
        return false;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(document.GetTitle());
    return document.GetViews().front()->PrintTo(printer);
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
