// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/WindowHost.h"

class CWnd;
class QEvent;
class QTimer;
class QtWindowSystem;

// What every Qt host does the same way on its widget: geometry, focus, visibility, timers,
// screen conversion and title. Painting, scroll bars and dialog controls are the subclasses'.
// The widget may be deleted by its Qt parent before the host; the host then does nothing.
class QtHostBase : public WindowHost {
public:
    QtHostBase(QtWindowSystem& system, CWnd& window, QWidget* widget, DWORD style);
    ~QtHostBase() override;

    CWnd& Window() const { return m_window; }
    QWidget* Widget() const { return m_widget; }
    QtWindowSystem& System() const { return m_system; }
    // The widget's events, as the subclass turns them into the window's handlers; true when handled.
    virtual bool HandleEvent(QEvent* event);

    bool HasWindow() const override { return m_widget != nullptr; }

    CRect GetClientRect() const override;
    void MoveWindow(const CRect& rect) override;
    bool GetScrollInfo(int bar, SCROLLINFO& info) const override;
    int SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) override;
    DWORD GetStyle() const override { return m_style; }
    bool ModifyStyle(DWORD remove, DWORD add, UINT flags) override;
    void RedrawWindow(UINT flags) override;
    void UpdateWindow() override;
    void SetRedraw(bool on) override;
    // A host without a surface of its own gives surfaces that draw nothing.
    CDC* BeginPaint() override;
    void EndPaint(CDC* dc) override;
    CDC* GetClientDC() override;
    void ReleaseClientDC(CDC* dc) override;
    void SetCapture() override;
    void SetFocus() override;
    bool HasFocus() const override;
    void ShowWindow(int command) override;
    bool IsWindowVisible() const override;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) override;
    bool KillTimer(UINT_PTR id) override;
    CPoint ClientToScreen(CPoint point) const override;
    CPoint ScreenToClient(CPoint point) const override;
    void SetWindowText(const CString& text) override;
    CString GetWindowText() const override { return m_text; }
    CString GetDlgItemText(int id) const override;
    void SetDlgItemText(int id, const CString& text) override;
    void EndDialog(int result) override;
    int RunModal() override;

protected:
    // The window has its host: handlers may run.
    bool IsAttached() const;
    // Focus changes of the widget, for the window's OnSetFocus and OnKillFocus.
    void DeliverFocusIn();
    void DeliverFocusOut();

private:
    QtWindowSystem& m_system;
    CWnd& m_window;
    QPointer<QWidget> m_widget;
    DWORD m_style;
    CString m_text;
    std::map<UINT_PTR, std::unique_ptr<QTimer>> m_timers;
    std::unique_ptr<CDC> m_nullDC;
};
