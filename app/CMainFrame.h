#pragma once

#include <QMainWindow>

#include <map>
#include <memory>

#include "platform/Types.h"

class CChildFrame;
class CMenu;
class CTarnwickApp;
class CTarnwickDoc;
class CTarnwickView;
class ExportCommand;
class FindBar;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The main window: menu 128 while no map is open and menu 129 while one is, toolbar 128, the
// status bar with its message pane and lock indicators, and the document area with one child
// frame per map window. Every command of the menus, toolbar and accelerators comes to OnCommand.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CTarnwickApp& app);
    ~CMainFrame() override;

    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    CChildFrame* AddChildFrame(CTarnwickView* view);
    CChildFrame* GetActiveFrame() const;
    CTarnwickView* GetActiveView() const;
    CTarnwickDoc* GetActiveDocument() const;

    // The command's action (menu item, toolbar button and accelerators share it); none for an
    // unknown command.
    QAction* GetAction(UINT id) const;
    // The menu resource shown: 128 or 129.
    UINT GetMenuId() const { return m_menuId; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QString GetMessageText() const;
    // The status bar's zoom pane: the active window's zoom as a percentage, empty without one.
    QString GetZoomText() const;
    FindBar* GetFindBar() const { return m_findBar; }
    ExportCommand& GetExportCommand() const { return *m_export; }

    // Carries out a command as the platform routes it: the active view, the active document,
    // this frame, then the application.
    void OnCommand(UINT id);
    // Greys, enables and checks every action for the current state (the platform's idle update).
    void UpdateCommandUI();
    // Menu 129 while a map window exists, else 128.
    void UpdateMenuBar();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateToolBar();
    void CreateStatusBar();
    QMenu* BuildPopup(const CMenu& menu, const QString& title);
    void FillRecentFiles(QMenu* menu);
    void FillWindowList(QMenu* menu);
    bool IsCommandEnabled(UINT id) const;
    void ArrangeIcons();
    void UpdateTitle();
    void UpdateIndicators();
    void UpdateZoomPane();
    void ExportActiveMap();
    void LoadBarState();
    void SaveBarState() const;

    CTarnwickApp& m_app;
    QMdiArea* m_mdiArea;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_messagePane = nullptr;
    QLabel* m_zoomPane = nullptr;
    FindBar* m_findBar = nullptr;
    std::unique_ptr<ExportCommand> m_export;
    std::map<UINT, QLabel*> m_indicators;
    std::map<UINT, QAction*> m_actions;
    UINT m_menuId = 0;
    bool m_updatePending = false;
};
