// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <map>
#include <memory>

#include "app/CommandRow.h"
#include "platform/Types.h"

class CChildFrame;
class CNetworkEditor;
class CommandActions;
class CTarnwickApp;
class CTarnwickDoc;
class CTarnwickView;
class ExportCommand;
class FindBar;
class HelpWindow;
class PropertiesPanel;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The main window: menu 128 while no map is open and menu 129 while one is, toolbar 128, the
// status bar with its message pane and lock indicators, and the document area with one child
// frame per map window. Menus, toolbar and accelerators are made from the shell's command table,
// and every command they give is carried out and greyed as its row says.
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
    // The canvas of the active map window; none without one.
    CNetworkEditor* GetActiveCanvas() const;

    // The command's action (menu item, toolbar button and accelerators share it); none for an
    // unknown command.
    QAction* GetAction(UINT id) const;
    // The menu resource shown: 128 or 129.
    UINT GetMenuId() const { return m_menuId; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QString GetMessageText() const;
    // The status bar's zoom pane: the active window's zoom as a percentage, empty without one.
    QString GetZoomText() const;
    // A lasting note in the status bar that the maps' changes are not in recovery files, with
    // the problem in full as its tooltip; none for an empty problem.
    void SetRecoveryNote(const QString& problem);
    // The note shown, empty without one.
    QString GetRecoveryNote() const;
    FindBar* GetFindBar() const { return m_findBar; }
    // The dock of the selected symbols' properties; hidden until shown from the View menu.
    PropertiesPanel* GetPropertiesPanel() const { return m_properties; }
    ExportCommand& GetExportCommand() const { return *m_export; }

    // Carries out the command on the object its row names, unless it is greyed.
    void OnCommand(UINT id);
    // Greys, enables and checks every action for the current state (the platform's idle update).
    void UpdateCommandUI();
    // Menu 129 while a map window exists, else 128.
    void UpdateMenuBar();
    // Minimized windows in a row along the bottom of the document area.
    void ArrangeIcons();
    // Asks where to write a picture of the active map, beside the map's file by default.
    void ExportActiveMap();
    // The help window, made on first use and brought to the front after.
    void ShowHelp();
    HelpWindow* GetHelpWindow() const { return m_help; }
    // File > Import into the active map; true when the map changed.
    bool ImportIntoActiveMap();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandRow::Objects CommandObjects();
    void CreateToolBar();
    void CreateStatusBar();
    void FillRecentFiles(QMenu* menu);
    void FillWindowList(QMenu* menu);
    void UpdateTitle();
    void UpdateIndicators();
    void UpdateZoomPane();
    // The idle message, or what a click on the paper will do.
    void UpdateMessagePane();
    void LoadBarState();
    void SaveBarState() const;

    CTarnwickApp& m_app;
    QMdiArea* m_mdiArea;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_messagePane = nullptr;
    QLabel* m_zoomPane = nullptr;
    QLabel* m_recoveryNote = nullptr;
    FindBar* m_findBar = nullptr;
    HelpWindow* m_help = nullptr;
    PropertiesPanel* m_properties = nullptr;
    std::unique_ptr<ExportCommand> m_export;
    std::map<UINT, QLabel*> m_indicators;
    CommandActions* m_commands;
    UINT m_menuId = 0;
    bool m_updatePending = false;
};
