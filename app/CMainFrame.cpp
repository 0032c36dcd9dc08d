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
#include <vector>

#include "app/AppIcons.h"
#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "app/KeyLockState.h"
#include "app/export/ExportCommand.h"
#include "app/find/FindBar.h"
#include "network/CNetworkEditor.h"
#include "network/NetworkConstants.h"
#include "platform/CMenu.h"
#include "platform/ResourceRegistry.h"

namespace {

// Accelerators 128.
const std::map<UINT, QList<QKeySequence>> kAccelerators = {
    {ID_FILE_NEW, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
    {ID_FILE_OPEN, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
    {ID_FILE_SAVE, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
    {ID_FILE_PRINT, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
    {ID_EDIT_UNDO, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
    {ID_EDIT_REDO, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
    {ID_EDIT_CUT, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
    {ID_EDIT_COPY, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
    {ID_EDIT_PASTE, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
    {ID_NEXT_PANE, {QKeySequence(Qt::Key_F6)}},
    {ID_PREV_PANE, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
    {ID_EDIT_FIND, {QKeySequence(Qt::CTRL | Qt::Key_F)}},
    {ID_VIEW_ZOOM_IN, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
    {ID_VIEW_ZOOM_OUT, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
    {ID_VIEW_ZOOM_ACTUAL, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
    {ID_VIEW_ZOOM_FIT, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}},
};

// Toolbar 128; 0 is a separator.
const UINT kToolbarButtons[] = {ID_FILE_NEW,   ID_FILE_OPEN,   ID_FILE_SAVE,    0,
                                ID_EDIT_CUT,   ID_EDIT_COPY,   ID_EDIT_PASTE,   0,
                                ID_FILE_PRINT, 0,              ID_ADD_SERVER,   ID_ADD_CLIENT,
                                ID_ADD_PRINTER, ID_ADD_HUB,    ID_ADD_MODEM,    ID_ADD_INTERNET};

const UINT kIndicators[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Window-menu entries of the open windows carry no command of their own.
const char* const kWindowListProperty = "tarnwickWindowList";
const char* const kRecentFileProperty = "tarnwickRecentFile";

const QString kBarSettings = QStringLiteral("Settings/%1");

bool IsCommandOfView(UINT id)
{
    return (id >= ID_ADD_SERVER && id <= ID_ADD_INTERNET) || id == ID_FILE_PRINT || id == ID_FILE_PRINT_DIRECT ||
           id == ID_FILE_PRINT_PREVIEW || id == ID_EDIT_UNDO || id == ID_EDIT_REDO || id == ID_EDIT_CUT ||
           id == ID_EDIT_COPY || id == ID_EDIT_PASTE || id == ID_LINK_LABEL ||
           (id >= ID_VIEW_ZOOM_IN && id <= ID_VIEW_ZOOM_SELECTION);
}

bool IsCommandOfDocument(UINT id)
{
    return id == ID_FILE_CLOSE || id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS || id == ID_WINDOW_NEW ||
           id == ID_FILE_EXPORT;
}

void CollectCommands(const CMenu& menu, std::vector<std::pair<UINT, CString>>& commands)
{
    for (const CMenu::Item& item : menu.GetItems()) {
        if (item.subMenu)
            CollectCommands(*item.subMenu, commands);
        else if (!(item.flags & MF_SEPARATOR))
            commands.emplace_back(item.id, item.text);
    }
}

}

CMainFrame::CMainFrame(CTarnwickApp& app) : m_app(app), m_mdiArea(new QMdiArea(this))
{
    setWindowTitle(QString::fromStdString(ResourceRegistry::LoadString(IDR_MAINFRAME)));
    setWindowIcon(AppIcons::Application());
    setCentralWidget(m_mdiArea);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    CreateActions();
    CreateToolBar();
    CreateStatusBar();
    m_findBar = new FindBar(
        [this]() -> CDiagramEditor* {
            CTarnwickView* view = GetActiveView();
            return view ? &view->GetEditor() : nullptr;
        },
        this);
    addToolBar(Qt::BottomToolBarArea, m_findBar);
    m_findBar->hide();
    m_export = std::make_unique<ExportCommand>([this](const QString& message) { m_app.Prompts().ReportError(message); });
    LoadBarState();
    UpdateMenuBar();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        UpdateMenuBar();
        UpdateTitle();
        UpdateCommandUI();
        UpdateZoomPane();
    });
    qApp->installEventFilter(this);
    auto* indicatorTimer = new QTimer(this);
    connect(indicatorTimer, &QTimer::timeout, this, &CMainFrame::UpdateIndicators);
    indicatorTimer->start(250);
    resize(800, 600);
}

CMainFrame::~CMainFrame()
{
    // The document area tells of its windows while it is being taken down; nothing here listens then.
    qApp->removeEventFilter(this);
    m_mdiArea->disconnect(this);
}

void CMainFrame::CreateActions()
{
    std::vector<std::pair<UINT, CString>> commands;
    for (UINT menuId : {IDR_MAINFRAME, IDR_TARNWITYPE})
        if (const CMenu* menu = ResourceRegistry::FindMenu(menuId))
            CollectCommands(*menu, commands);
    for (UINT id : kToolbarButtons)
        if (id != 0)
            commands.emplace_back(id, CommandTooltip(id));
    commands.emplace_back(ID_NEXT_PANE, CommandTooltip(ID_NEXT_PANE));
    commands.emplace_back(ID_PREV_PANE, CommandTooltip(ID_PREV_PANE));

    for (const auto& [id, text] : commands) {
        if (m_actions.count(id))
            continue;
        auto* action = new QAction(QString::fromStdString(text), this);
        action->setStatusTip(QString::fromStdString(CommandPrompt(id)));
        action->setToolTip(QString::fromStdString(CommandTooltip(id)));
        QIcon icon = AppIcons::ToolbarButton(id);
        if (!icon.isNull())
            action->setIcon(icon);
        if (auto keys = kAccelerators.find(id); keys != kAccelerators.end())
            action->setShortcuts(keys->second);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR);
        connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
        // Accelerators work whichever menu is shown.
        addAction(action);
        m_actions[id] = action;
    }
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("Standard"), this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (UINT id : kToolbarButtons) {
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_actions.at(id));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_messagePane = new QLabel(QString::fromStdString(ResourceRegistry::LoadString(AFX_IDS_IDLEMESSAGE)), bar);
    bar->addWidget(m_messagePane, 1);
    m_zoomPane = new QLabel(bar);
    m_zoomPane->setObjectName(QStringLiteral("Zoom"));
    m_zoomPane->setFrameShape(QFrame::Panel);
    m_zoomPane->setFrameShadow(QFrame::Sunken);
    m_zoomPane->setAlignment(Qt::AlignCenter);
    m_zoomPane->setMinimumWidth(m_zoomPane->fontMetrics().horizontalAdvance(QStringLiteral("1000%")) + 12);
    bar->addPermanentWidget(m_zoomPane);
    for (UINT id : kIndicators) {
        auto* pane = new QLabel(bar);
        QString text = QString::fromStdString(ResourceRegistry::LoadString(id));
        pane->setObjectName(text);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
        bar->addPermanentWidget(pane);
        m_indicators[id] = pane;
    }
    UpdateIndicators();
}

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
    m_zoomPane->setText(view ? QStringLiteral("%1%").arg(qRound(view->GetEditor().GetZoom() * 100)) : QString());
}

QString CMainFrame::GetZoomText() const { return m_zoomPane->text(); }

void CMainFrame::ExportActiveMap()
{
    CTarnwickDoc* document = GetActiveDocument();
    // The picture goes beside the map, named after it.
    const QString path = document->GetPathName();
    const QString suggested = path.isEmpty() ? document->GetTitle() + QStringLiteral(".png")
                                             : QFileInfo(path).path() + QLatin1Char('/') +
                                                   QFileInfo(path).completeBaseName() + QStringLiteral(".png");
    m_export->Run(this, document->m_map, suggested);
}

QString CMainFrame::GetMessageText() const
{
    QString temporary = statusBar()->currentMessage();
    return temporary.isEmpty() ? m_messagePane->text() : temporary;
}

QMenu* CMainFrame::BuildPopup(const CMenu& menu, const QString& title)
{
    auto* popup = new QMenu(title, menuBar());
    for (const CMenu::Item& item : menu.GetItems()) {
        if (item.flags & MF_SEPARATOR)
            popup->addSeparator();
        else if (QAction* action = GetAction(item.id))
            popup->addAction(action);
    }
    return popup;
}

void CMainFrame::UpdateMenuBar()
{
    UINT wanted = m_mdiArea->subWindowList().isEmpty() ? IDR_MAINFRAME : IDR_TARNWITYPE;
    if (wanted == m_menuId)
        return;
    m_menuId = wanted;
    menuBar()->clear();
    const CMenu* menu = ResourceRegistry::FindMenu(m_menuId);
    if (!menu)
        return;
    for (const CMenu::Item& item : menu->GetItems()) {
        if (!item.subMenu)
            continue;
        QMenu* popup = BuildPopup(*item.subMenu, QString::fromStdString(item.text));
        menuBar()->addMenu(popup);
        if (item.subMenu->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) != static_cast<UINT>(-1))
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { FillRecentFiles(popup); });
        if (item.subMenu->GetMenuState(ID_WINDOW_NEW, MF_BYCOMMAND) != static_cast<UINT>(-1))
            connect(popup, &QMenu::aboutToShow, this, [this, popup] { FillWindowList(popup); });
        connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    }
}

void CMainFrame::FillRecentFiles(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->property(kRecentFileProperty).isValid())
            delete action;
    QAction* placeholder = GetAction(ID_FILE_MRU_FILE1);
    const RecentFileList& recent = m_app.GetRecentFiles();
    for (int i = 0; i < recent.Files().size(); ++i) {
        auto* entry = new QAction(recent.MenuText(i), menu);
        entry->setProperty(kRecentFileProperty, i);
        entry->setStatusTip(QString::fromStdString(CommandPrompt(ID_FILE_MRU_FILE1 + i)));
        connect(entry, &QAction::triggered, this, [this, i] { m_app.OpenRecentFile(i); });
        menu->insertAction(placeholder, entry);
    }
    placeholder->setVisible(recent.Files().isEmpty());
}

void CMainFrame::FillWindowList(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->property(kWindowListProperty).isValid())
            delete action;
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    menu->addSeparator()->setProperty(kWindowListProperty, true);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        auto* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        entry->setProperty(kWindowListProperty, true);
        entry->setCheckable(true);
        entry->setChecked(window == m_mdiArea->activeSubWindow());
        entry->setStatusTip(QStringLiteral("Activate this window"));
        connect(entry, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

QAction* CMainFrame::GetAction(UINT id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

CChildFrame* CMainFrame::AddChildFrame(CTarnwickView* view)
{
    bool maximized = m_mdiArea->subWindowList().isEmpty() ||
                     (m_mdiArea->activeSubWindow() && m_mdiArea->activeSubWindow()->isMaximized());
    auto* frame = new CChildFrame(m_app, view);
    m_mdiArea->addSubWindow(frame);
    // Before the main window is first shown its document area has no size of its own yet.
    if (!isVisible())
        layout()->activate();
    // Also the size it gets back when it is restored from maximized.
    frame->resize(frame->sizeHint());
    // Whether it is maximized, kept for when it is gone.
    auto shownMaximized = std::make_shared<bool>(false);
    connect(frame, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitle);
    connect(view, &CTarnwickView::zoomChanged, this, [this, view] {
        if (view == GetActiveView())
            UpdateZoomPane();
    });
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this, shownMaximized](Qt::WindowStates, Qt::WindowStates state) {
                *shownMaximized = state.testFlag(Qt::WindowMaximized);
                UpdateTitle();
            });
    connect(frame, &QObject::destroyed, this, [this, shownMaximized] {
        // The document area forgets the window only after this signal.
        QTimer::singleShot(0, this, [this, maximize = *shownMaximized] {
            // The window that comes to the front takes the place of a maximized one as it was.
            if (CChildFrame* next = GetActiveFrame(); next && maximize)
                next->showMaximized();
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

void CMainFrame::ArrangeIcons()
{
    // Minimized windows in a row along the bottom of the document area, in the order they were opened.
    QPoint next(0, m_mdiArea->viewport()->height());
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        window->move(next.x(), next.y() - window->height());
        next.rx() += window->width();
    }
}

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

void CMainFrame::OnCommand(UINT id)
{
    if (IsCommandEnabled(id)) {
        if (IsCommandOfView(id)) {
            GetActiveView()->OnCommand(id);
        } else if (IsCommandOfDocument(id)) {
            CTarnwickDoc* document = GetActiveDocument();
            switch (id) {
            case ID_FILE_CLOSE: m_app.CloseDocument(*document); break;
            case ID_FILE_SAVE: document->DoFileSave(); break;
            case ID_FILE_SAVE_AS: document->DoSave(QString()); break;
            case ID_WINDOW_NEW: m_app.OnWindowNew(*document); break;
            case ID_FILE_EXPORT: ExportActiveMap(); break;
            }
        } else {
            switch (id) {
            case ID_VIEW_TOOLBAR: m_toolBar->setVisible(!m_toolBar->isVisible()); break;
            case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisible()); break;
            case ID_WINDOW_CASCADE: m_mdiArea->cascadeSubWindows(); break;
            case ID_WINDOW_TILE_HORZ: m_mdiArea->tileSubWindows(); break;
            case ID_WINDOW_ARRANGE: ArrangeIcons(); break;
            case ID_NEXT_PANE: m_mdiArea->activateNextSubWindow(); break;
            case ID_PREV_PANE: m_mdiArea->activatePreviousSubWindow(); break;
            case ID_APP_EXIT: close(); break;
            case ID_EDIT_FIND: m_findBar->Open(); break;
            default: m_app.OnCommand(id); break;
            }
        }
    }
    UpdateCommandUI();
}

bool CMainFrame::IsCommandEnabled(UINT id) const
{
    if (IsCommandOfView(id)) {
        CTarnwickView* view = GetActiveView();
        return view && view->IsCommandEnabled(id);
    }
    if (IsCommandOfDocument(id) || id == ID_WINDOW_CASCADE || id == ID_WINDOW_TILE_HORZ || id == ID_WINDOW_ARRANGE ||
        id == ID_NEXT_PANE || id == ID_PREV_PANE || id == ID_EDIT_FIND)
        return GetActiveDocument() != nullptr;
    return id != ID_FILE_MRU_FILE1;
}

void CMainFrame::UpdateCommandUI()
{
    m_updatePending = false;
    for (const auto& [id, action] : m_actions)
        action->setEnabled(IsCommandEnabled(id));
    m_actions.at(ID_VIEW_TOOLBAR)->setChecked(m_toolBar->isVisibleTo(this));
    m_actions.at(ID_VIEW_STATUS_BAR)->setChecked(statusBar()->isVisibleTo(this));
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The platform updates command states when the application is idle: after the input that
    // may have changed the selection, the clipboard or the undo stack has been handled.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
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
    if (!m_app.SaveAllModified()) {
        event->ignore();
        return;
    }
    SaveBarState();
    m_app.CloseAllDocuments();
    event->accept();
}

void CMainFrame::LoadBarState()
{
    QSettings settings;
    m_toolBar->setVisible(settings.value(kBarSettings.arg(QStringLiteral("ToolBar")), true).toBool());
    statusBar()->setVisible(settings.value(kBarSettings.arg(QStringLiteral("StatusBar")), true).toBool());
}

void CMainFrame::SaveBarState() const
{
    QSettings settings;
    settings.setValue(kBarSettings.arg(QStringLiteral("ToolBar")), m_toolBar->isVisibleTo(this));
    settings.setValue(kBarSettings.arg(QStringLiteral("StatusBar")), statusBar()->isVisibleTo(this));
}
