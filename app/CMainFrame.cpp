// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <memory>

#include "app/AppIcons.h"
#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "app/CommandActions.h"
#include "app/KeyLockState.h"
#include "app/ShellCommands.h"
#include "app/export/ExportCommand.h"
#include "app/find/FindBar.h"
#include "app/help/HelpWindow.h"
#include "app/import/ImportCommand.h"
#include "app/layout/MapArrangement.h"
#include "app/properties/PropertiesPanel.h"
#include "network/CNetworkEditor.h"
#include "platform/ResourceRegistry.h"

namespace {

// Runs the main window around a QMdiArea of map windows, with its menus, toolbar, status panes,
// find bar and properties panel. The active child frame leads to the view, and the view to the
// document and canvas; commands and panels get callbacks that look these up, so they need not hold
// on to a window. Input events, window activation, and the opening and closing of windows lead to
// UpdateCommandUI, which brings commands, messages, change marks and the properties panel up to
// date. Some steps wait for a zero-delay timer because the document area finishes its own changes
// after its signals.
const UINT kIndicators[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Window-menu entries of the open windows carry no command of their own.
const char* const kWindowListProperty = "tarnwickWindowList";
// Marks the entries FillRecentFiles adds, so that its next run can delete just those and leave the
// command table's own actions.
const char* const kRecentFileProperty = "tarnwickRecentFile";

// The placeholder takes the bar's name: "ToolBar" gives the key "Settings/ToolBar".
const QString kBarSettings = QStringLiteral("Settings/%1");
const QString kGeometryKey = QStringLiteral("Settings/WindowGeometry");

}

CMainFrame::CMainFrame(CTarnwickApp& app)
    : m_app(app),
      m_mdiArea(new QMdiArea(this)),
      m_commands(new CommandActions(ShellCommands(), [this] { return CommandObjects(); }, this))
{
    setWindowTitle(QString::fromStdString(ResourceRegistry::LoadString(IDR_MAINFRAME)));
    setWindowIcon(AppIcons::Application());
    setCentralWidget(m_mdiArea);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CreateToolBar();
    CreateStatusBar();
    // The callback gives null while no map window is open.
    m_findBar = new FindBar([this] { return GetActiveCanvas(); }, this);
    addToolBar(Qt::BottomToolBarArea, m_findBar);
    m_findBar->hide();
    m_properties = new PropertiesPanel([this] { return GetActiveCanvas(); }, this);
    addDockWidget(Qt::RightDockWidgetArea, m_properties);
    m_properties->hide();
    // Shown, it starts with the selection as it is.
    connect(m_properties, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            m_properties->Refresh();
    });
    m_export = std::make_unique<ExportCommand>([this](const QString& message) { m_app.Prompts().ReportError(message); });
    // Needs both bars to exist, so it comes after CreateToolBar and CreateStatusBar.
    LoadBarState();
    UpdateMenuBar();
    // The menu, title, command states and zoom text all depend on the active window. The signal
    // also comes with a null window when none is active any more, so the handler asks for the
    // active frame itself.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        UpdateMenuBar();
        UpdateTitle();
        UpdateCommandUI();
        UpdateZoomPane();
    });
    // Installed on the application, it sees the events of all widgets in the main thread, dialogs
    // included. The destructor takes it off again.
    qApp->installEventFilter(this);
    auto* indicatorTimer = new QTimer(this);
    connect(indicatorTimer, &QTimer::timeout, this, &CMainFrame::UpdateIndicators);
    // The lock keys are polled four times a second, since they can change while another program
    // has the focus.
    indicatorTimer->start(250);
    // Where the user left the window, maximized or not; the first time a size that fits most screens.
    if (!restoreGeometry(QSettings().value(kGeometryKey).toByteArray()))
        resize(800, 600);
}

CMainFrame::~CMainFrame()
{
    // The document area tells of its windows while it is being taken down; nothing here listens then.
    qApp->removeEventFilter(this);
    // Child widgets are deleted by the base class destructors, when this class's own members are
    // already gone; a late activation signal would otherwise run the handler on them.
    m_mdiArea->disconnect(this);
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("Standard"), this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_commands->FillToolBar(m_toolBar);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_messagePane = new QLabel(QString::fromStdString(ResourceRegistry::LoadString(AFX_IDS_IDLEMESSAGE)), bar);
    // The stretch of 1 gives this pane the free width. As a normal widget it is covered by
    // temporary messages such as status tips, while the permanent panes stay visible.
    bar->addWidget(m_messagePane, 1);
    m_recoveryNote = new QLabel(bar);
    m_recoveryNote->setObjectName(QStringLiteral("RecoveryNote"));
    m_recoveryNote->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    m_recoveryNote->hide();
    bar->addPermanentWidget(m_recoveryNote);
    m_zoomPane = new QLabel(bar);
    m_zoomPane->setObjectName(QStringLiteral("Zoom"));
    m_zoomPane->setFrameShape(QFrame::Panel);
    m_zoomPane->setFrameShadow(QFrame::Sunken);
    m_zoomPane->setAlignment(Qt::AlignCenter);
    // Room for four digits and the percent sign, so that the pane keeps its width while the zoom
    // changes.
    m_zoomPane->setMinimumWidth(m_zoomPane->fontMetrics().horizontalAdvance(QStringLiteral("1000%")) + 12);
    bar->addPermanentWidget(m_zoomPane);
    for (UINT id : kIndicators) {
        auto* pane = new QLabel(bar);
        QString text = QString::fromStdString(ResourceRegistry::LoadString(id));
        pane->setObjectName(text);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // The width is reserved because UpdateIndicators empties the label while the lock is off;
        // the pane would shrink otherwise.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
        bar->addPermanentWidget(pane);
        m_indicators[id] = pane;
    }
    UpdateIndicators();
}

// Runs once at the end of CreateStatusBar and then from the timer. Each id listed here needs a
// pane in m_indicators, so a new lock must also go into kIndicators.
void CMainFrame::UpdateIndicators()
{
    const std::pair<UINT, KeyLockState::Lock> locks[] = {{ID_INDICATOR_CAPS, KeyLockState::Lock::Caps},
                                                         {ID_INDICATOR_NUM, KeyLockState::Lock::Num},
                                                         {ID_INDICATOR_SCRL, KeyLockState::Lock::Scroll}};
    for (const auto& [id, lock] : locks) {
        QString text = KeyLockState::IsOn(lock) ? QString::fromStdString(ResourceRegistry::LoadString(id)) : QString();
        if (m_indicators[id]->text() != text)
            m_indicators[id]->setText(text);
    }
}

void CMainFrame::UpdateZoomPane()
{
    CTarnwickView* view = GetActiveView();
    // The zoom is a factor: 1.0 shows as 100%, and 0.333 is rounded to 33%. Without a view the
    // pane is empty.
    m_zoomPane->setText(view ? QStringLiteral("%1%").arg(qRound(view->GetEditor().GetZoom() * 100)) : QString());
}

QString CMainFrame::GetZoomText() const { return m_zoomPane->text(); }

// An empty problem clears and hides the note. Otherwise the pane shows a fixed text, and the
// problem itself is in the tool tip.
void CMainFrame::SetRecoveryNote(const QString& problem)
{
    m_recoveryNote->setText(problem.isEmpty() ? QString() : QStringLiteral("No recovery files: save to keep changes"));
    m_recoveryNote->setToolTip(problem);
    m_recoveryNote->setVisible(!problem.isEmpty());
}

// isVisibleTo tells whether the note would show if this window did, so the answer does not depend
// on the main window being on screen.
QString CMainFrame::GetRecoveryNote() const { return m_recoveryNote->isVisibleTo(this) ? m_recoveryNote->text() : QString(); }

// Call this only while a map is active: the document and view are used without a null check.
void CMainFrame::ExportActiveMap()
{
    CTarnwickDoc* document = GetActiveDocument();
    // The picture goes beside the map, named after it.
    const QString path = document->GetPathName();
    // An unsaved map suggests its title plus .png. Otherwise just the last suffix is replaced:
    // /maps/office.v2.map becomes /maps/office.v2.png.
    const QString suggested = path.isEmpty() ? document->GetTitle() + QStringLiteral(".png")
                                             : QFileInfo(path).path() + QLatin1Char('/') +
                                                   QFileInfo(path).completeBaseName() + QStringLiteral(".png");
    // The picture shows what the window shows.
    m_export->Run(this, document->m_map, suggested, GetActiveView()->GetEditor().GetDrawOptions());
}

CNetworkEditor* CMainFrame::GetActiveCanvas() const
{
    CTarnwickView* view = GetActiveView();
    return view ? &view->GetEditor() : nullptr;
}

// Returns whether the map changed, so a cancelled file dialog gives false. It needs an active
// document once files have been chosen.
bool CMainFrame::ImportIntoActiveMap()
{
    const QStringList files = m_app.Prompts().AskImportFileNames(ImportCommand::FileFilter());
    if (files.isEmpty())
        return false;
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(file.toStdString());
    const ImportCommand::Outcome outcome = ImportCommand::Run(GetActiveDocument()->m_map, paths, LayoutTitleWidths());
    // Tested apart from the error below: an outcome that carries both still sets this and returns
    // true.
    if (outcome.changed)
        SetOnlyNewSymbols(true);
    if (outcome.error.isEmpty())
        m_app.Prompts().ReportInformation(outcome.summary);
    else
        m_app.Prompts().ReportError(outcome.error);
    return outcome.changed;
}

void CMainFrame::UpdateMessagePane()
{
    // A pressed symbol button: the canvas waits for the click that places the symbol.
    QString message = QString::fromStdString(ResourceRegistry::LoadString(AFX_IDS_IDLEMESSAGE));
    for (const CommandRow& row : ShellCommands().Rows()) {
        const QAction* action = GetAction(row.id);
        // Only a checked row with a toolbar slot and a checked entry counts; if several match, the
        // last one wins. A status tip "Add a server" becomes "Click on the map to add a server;
        // Esc stops placing".
        if (row.toolbarSlot != 0 && row.checked && action->isChecked()) {
            QString prompt = action->statusTip();
            if (!prompt.isEmpty())
                prompt[0] = prompt[0].toLower();
            message = QStringLiteral("Click on the map to %1; Esc stops placing").arg(prompt);
        }
    }
    if (m_messagePane->text() != message)
        m_messagePane->setText(message);
}

QString CMainFrame::GetMessageText() const
{
    QString temporary = statusBar()->currentMessage();
    return temporary.isEmpty() ? m_messagePane->text() : temporary;
}

void CMainFrame::UpdateMenuBar()
{
    UINT wanted = m_mdiArea->subWindowList().isEmpty() ? IDR_MAINFRAME : IDR_TARNWITYPE;
    // This runs at every activation, but the menus are rebuilt only on the step between no windows
    // and at least one.
    if (wanted == m_menuId)
        return;
    m_menuId = wanted;
    // The popups to be filled on opening are recognised by an action they contain, so moving that
    // action to another menu moves the list with it. The connections are made anew for each set of
    // popups.
    for (QMenu* popup : m_commands->FillMenuBar(menuBar(), m_menuId)) {
        if (popup->actions().contains(GetAction(ID_FILE_MRU_FILE1)))
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { FillRecentFiles(popup); });
        if (popup->actions().contains(GetAction(ID_WINDOW_NEW)))
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { FillWindowList(popup); });
    }
}

void CMainFrame::FillRecentFiles(QMenu* menu)
{
    // actions() returns a copy of the list, so entries can be deleted during the loop; a deleted
    // QAction leaves its menu by itself.
    for (QAction* action : menu->actions())
        if (action->property(kRecentFileProperty).isValid())
            delete action;
    QAction* placeholder = GetAction(ID_FILE_MRU_FILE1);
    const RecentFileList& recent = m_app.GetRecentFiles();
    for (int i = 0; i < recent.Files().size(); ++i) {
        auto* entry = new QAction(recent.MenuText(i), menu);
        // Index 0 counts as a mark too, because the check above asks isValid and not for a true
        // value.
        entry->setProperty(kRecentFileProperty, i);
        // Index 2 looks up string 57618. RegisterAppResources provides sixteen of these ids, so
        // the list must not grow past that without more strings.
        entry->setStatusTip(QString::fromStdString(ResourceRegistry::LoadString(ID_FILE_MRU_FILE1 + i)));
        connect(entry, &QAction::triggered, this, [this, i] { m_app.OpenRecentFile(i); });
        // Each entry goes directly before the placeholder, which keeps the order of the list.
        menu->insertAction(placeholder, entry);
    }
    placeholder->setVisible(recent.Files().isEmpty());
}

void CMainFrame::FillWindowList(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->property(kWindowListProperty).isValid())
            delete action;
    // Creation order keeps each window's number independent of which one is active.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    // The separator carries the mark as well, or one more would pile up each time the menu opens.
    menu->addSeparator()->setProperty(kWindowListProperty, true);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // The first window gets "&1" and its title. The number is filled in before the title, so a
        // percent sign in a title is not taken for a placeholder.
        auto* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        entry->setProperty(kWindowListProperty, true);
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->activeSubWindow());
        entry->setStatusTip(QStringLiteral("Activate this window"));
        connect(entry, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

QAction* CMainFrame::GetAction(UINT id) const { return m_commands->Action(id); }

// Document, view and canvas come from the same view, so they are either all set or all null; app
// and frame are always set.
CommandRow::Objects CMainFrame::CommandObjects()
{
    CTarnwickView* view = GetActiveView();
    return {.app = &m_app,
            .frame = this,
            .document = view ? &view->GetDocument() : nullptr,
            .view = view,
            .canvas = view ? &view->GetEditor() : nullptr};
}

CChildFrame* CMainFrame::AddChildFrame(CTarnwickView* view)
{
    // Must be read before the new frame joins the area, which would make the list non-empty. The
    // first window opens maximized, later ones follow the active window.
    bool maximized = m_mdiArea->subWindowList().isEmpty() ||
                     (m_mdiArea->activeSubWindow() && m_mdiArea->activeSubWindow()->isMaximized());
    auto* frame = new CChildFrame(m_app, view);
    // Must precede the sizing below: CChildFrame::sizeHint asks mdiArea() for the room. An area of
    // 900 x 600 gives a window of 600 x 400.
    m_mdiArea->addSubWindow(frame);
    // Before the main window is first shown its document area has no size of its own yet.
    if (!isVisible())
        layout()->activate();
    // Also the size it gets back when it is restored from maximized.
    frame->resize(frame->sizeHint());
    // Whether it is maximized, kept for when it is gone.
    auto shownMaximized = std::make_shared<bool>(false);
    connect(frame, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitle);
    // A view in the background may change its zoom too; the pane shows the active one only.
    connect(view, &CTarnwickView::zoomChanged, this, [this, view] {
        if (view == GetActiveView())
            UpdateZoomPane();
    });
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this, shownMaximized](Qt::WindowStates, Qt::WindowStates state) {
                *shownMaximized = state.testFlag(Qt::WindowMaximized);
                UpdateTitle();
            });
    // By now only the QObject part of the frame is left, so its window state can no longer be
    // asked; the flag shared with the handler above has it.
    connect(frame, &QObject::destroyed, this, [this, shownMaximized] {
        // The document area forgets the window only after this signal.
        QTimer::singleShot(0, this, [this, maximize = *shownMaximized] {
            // The window that comes to the front takes the place of a maximized one as it was.
            if (CChildFrame* next = GetActiveFrame(); next && maximize)
                next->showMaximized();
            // Runs after the area has dropped the window, so closing the last one brings back the
            // IDR_MAINFRAME menu and empties the zoom pane.
            UpdateMenuBar();
            UpdateTitle();
            UpdateCommandUI();
            UpdateZoomPane();
        });
    });
    if (maximized)
        frame->showMaximized();
    else
        frame->show();
    m_mdiArea->setActiveSubWindow(frame);
    UpdateMenuBar();
    UpdateCommandUI();
    UpdateZoomPane();
    return frame;
}

// QMdiArea has no active window while the focus is in another top-level window. The current
// subwindow then stands in, so that commands keep their target. Null means that no map window is
// open, or that the subwindow is not a CChildFrame.
CChildFrame* CMainFrame::GetActiveFrame() const
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    if (!active && !m_mdiArea->subWindowList().isEmpty())
        active = m_mdiArea->currentSubWindow();
    return qobject_cast<CChildFrame*>(active);
}

CTarnwickView* CMainFrame::GetActiveView() const
{
    CChildFrame* frame = GetActiveFrame();
    return frame ? frame->GetView() : nullptr;
}

CTarnwickDoc* CMainFrame::GetActiveDocument() const
{
    CTarnwickView* view = GetActiveView();
    return view ? &view->GetDocument() : nullptr;
}

void CMainFrame::ShowHelp()
{
    // Made at the first call and used again afterwards; raise and activateWindow bring it forward
    // when it is already open behind others.
    if (!m_help)
        m_help = new HelpWindow(this);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void CMainFrame::ArrangeIcons()
{
    // In the order they were opened.
    QPoint next(0, m_mdiArea->viewport()->height());
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        // Lines the minimized windows up from the bottom left corner. In a viewport 600 high, two
        // of 160 x 30 go to (0, 570) and (160, 570). There is no wrapping into a second row.
        window->move(next.x(), next.y() - window->height());
        next.rx() += window->width();
    }
}

// A window titled Office gives "Tarnwick - [Office]" when maximized and "Tarnwick - Office"
// otherwise; without a window the plain name remains.
void CMainFrame::UpdateTitle()
{
    QString title = QString::fromStdString(ResourceRegistry::LoadString(IDR_MAINFRAME));
    CChildFrame* frame = GetActiveFrame();
    if (frame)
        title += (frame->isMaximized() ? QStringLiteral(" - [%1]") : QStringLiteral(" - %1")).arg(frame->windowTitle());
    // After the document area's own title change for a maximized window, which it makes from
    // whatever title it finds.
    QTimer::singleShot(0, this, [this, title] { setWindowTitle(title); });
}

void CMainFrame::OnCommand(UINT id) { m_commands->Run(id); }

void CMainFrame::UpdateCommandUI()
{
    // Cleared before the work starts, so that an event arriving during the update can queue
    // another one and is not lost.
    m_updatePending = false;
    m_commands->Update();
    UpdateMessagePane();
    // Every edit ends in this update, so the windows' titles follow the maps' modified state here.
    for (const auto& document : m_app.GetDocuments())
        document->UpdateChangeMark();
    // A hidden panel is skipped; the visibilityChanged handler from the constructor refreshes it
    // when it is shown.
    if (m_properties->isVisible())
        m_properties->Refresh();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The platform updates command states when the application is idle: after the input that
    // may have changed the selection, the clipboard or the undo stack has been handled.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
        // The flag folds a burst of events into one update: a click that also moves the focus
        // queues a single call. The event itself is always passed on, never consumed.
        if (!m_updatePending) {
            m_updatePending = true;
            QTimer::singleShot(0, this, &CMainFrame::UpdateCommandUI);
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Comes first because it can refuse, and then nothing has been stored or closed yet.
    if (!m_app.SaveAllModified()) {
        event->ignore();
        return;
    }
    SaveBarState();
    // Bars and geometry are stored while the window is still up, before the documents close.
    QSettings().setValue(kGeometryKey, saveGeometry());
    m_app.CloseAllDocuments();
    event->accept();
}

void CMainFrame::LoadBarState()
{
    QSettings settings;
    // The default of true shows both bars when no setting has been stored yet.
    m_toolBar->setVisible(settings.value(kBarSettings.arg(QStringLiteral("ToolBar")), true).toBool());
    statusBar()->setVisible(settings.value(kBarSettings.arg(QStringLiteral("StatusBar")), true).toBool());
}

void CMainFrame::SaveBarState() const
{
    QSettings settings;
    // isVisible would be false for both bars whenever the main window itself is hidden, and would
    // store them as switched off; isVisibleTo leaves the window's own state out.
    settings.setValue(kBarSettings.arg(QStringLiteral("ToolBar")), m_toolBar->isVisibleTo(this));
    settings.setValue(kBarSettings.arg(QStringLiteral("StatusBar")), statusBar()->isVisibleTo(this));
}
