// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/ScrollInfo.h"

class CDC;

// What a backend gives one window: the native side of a CWnd. The Qt backend implements it
// with a widget; tests/support implements it with a recording fake. The host turns its
// toolkit's events into calls of the CWnd's message handlers.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // The window has taken this host (CWnd::Create, CWnd::AttachHost): a real window then
    // receives its first size message, which a host cannot send before its window knows it.
    virtual void OnAttached() {}
    // The native window is there. A toolkit may destroy it before its host (a Qt parent deletes
    // its children): the window then no longer exists and can be made again.
    virtual bool HasWindow() const { return true; }

    // Client area: origin (0, 0), right and bottom are the client width and height.
    virtual CRect GetClientRect() const = 0;
    virtual void MoveWindow(const CRect& rect) = 0;

    // Scroll bars. GetScrollInfo fails for a bar the window style does not show;
    // SetScrollInfo clamps the position (ScrollBarModel) and returns it.
    virtual bool GetScrollInfo(int bar, SCROLLINFO& info) const = 0;
    virtual int SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) = 0;
    virtual DWORD GetStyle() const = 0;
    // Frame recalculation (SWP_FRAMECHANGED) delivers OnSize when the client area changes.
    virtual bool ModifyStyle(DWORD remove, DWORD add, UINT flags) = 0;

    // Repaint: with RDW_UPDATENOW the window has been painted again when the call returns.
    virtual void RedrawWindow(UINT flags) = 0;
    virtual void UpdateWindow() = 0;
    // WM_SETREDRAW: while off, repaints are not carried out.
    virtual void SetRedraw(bool on) = 0;

    // Painting: the surface of the paint in progress (CPaintDC) or of the client area
    // outside painting (CClientDC). Each Begin is matched by its End.
    virtual CDC* BeginPaint() = 0;
    virtual void EndPaint(CDC* dc) = 0;
    virtual CDC* GetClientDC() = 0;
    virtual void ReleaseClientDC(CDC* dc) = 0;

    virtual void SetCapture() = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual void ShowWindow(int command) = 0;
    virtual bool IsWindowVisible() const = 0;

    // Timers: the returned id is the one the window's OnTimer receives.
    virtual UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) = 0;
    virtual bool KillTimer(UINT_PTR id) = 0;

    virtual CPoint ClientToScreen(CPoint point) const = 0;
    virtual CPoint ScreenToClient(CPoint point) const = 0;

    virtual void SetWindowText(const CString& text) = 0;
    virtual CString GetWindowText() const = 0;

    // Dialog controls, by control id.
    virtual CString GetDlgItemText(int id) const = 0;
    virtual void SetDlgItemText(int id, const CString& text) = 0;
    // Ends a modal loop with the result; a modeless dialog is hidden.
    virtual void EndDialog(int result) = 0;
    // Runs the window as a modal dialog until EndDialog; returns its result.
    virtual int RunModal() = 0;
};
