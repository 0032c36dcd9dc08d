// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/CObject.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/ScrollInfo.h"
#include "platform/WindowConstants.h"

class CDC;
// Never instantiated: the scroll messages of the canvas come from its own bars.
class CScrollBar;
class WindowHost;

// The message being handled: its pointer position on the screen.
struct MSG {
    CPoint pt;
};

// A window. Its message handlers are virtual: the window host calls them for its
// toolkit's events, and a derived window overrides the ones it answers. Its services
// go to the host; without a host (no window yet) they do nothing and read as empty.
class CWnd : public CObject {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creates the window through the current window system. The class name and title are
    // accepted for the platform's signature; the default class delivers double clicks.
    bool Create(const char* className, const char* windowName, DWORD style, const CRect& rect, CWnd* parent,
                UINT id);
    void DestroyWindow();
    // A backend or test gives the window its host directly.
    void AttachHost(std::unique_ptr<WindowHost> host);
    WindowHost* GetHost() const { return m_host.get(); }
    // The window exists: it has a host, whose native window is still there.
    bool GetSafeHwnd() const;
    // Expires when this window object is destroyed: what a CWndHandle to it watches.
    std::weak_ptr<const void> GetLifetime() const;

    void GetClientRect(CRect* rect) const;
    void MoveWindow(const CRect& rect, bool repaint = true);

    bool GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    bool SetScrollInfo(int bar, SCROLLINFO* info, bool redraw = true);
    DWORD GetStyle() const;
    bool ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    bool RedrawWindow(UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void UpdateWindow();
    // WM_SETREDRAW.
    void SetRedraw(bool redraw);

    void SetCapture();
    void SetFocus();
    bool HasFocus() const;
    bool ShowWindow(int command);
    bool IsWindowVisible() const;

    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    bool KillTimer(UINT_PTR id);

    void ClientToScreen(CPoint* point) const;
    void ScreenToClient(CPoint* point) const;

    void SetWindowText(const CString& text);
    CString GetWindowText() const;

    // The message being handled (its pointer position is kept by the window system).
    static const MSG* GetCurrentMessage();

    // Message handlers. The bases do what the platform's default processing does.
    virtual void OnPaint();
    virtual bool OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // The base sets the arrow cursor and returns false.
    virtual bool OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnKeyDown(UINT ch, UINT repeatCount, UINT flags);
    virtual UINT OnGetDlgCode();
    virtual void OnSetFocus(CWnd* oldWindow);
    virtual void OnKillFocus(CWnd* newWindow);
    virtual void OnTimer(UINT_PTR id);
    // The delta is in 120ths of a notch; the point is on the screen.
    virtual bool OnMouseWheel(UINT flags, short delta, CPoint point);
    // A sideways wheel or swipe, in 120ths of a notch, positive to the right.
    virtual bool OnMouseHWheel(UINT flags, short delta, CPoint point);
    // A command (menu item, accelerator); returns true when it was handled.
    virtual bool OnCommand(UINT id);
    // The window is going away (its host is still there).
    virtual void OnDestroy();

protected:
    // Default processing of the message being handled: nothing in this layer.
    void Default() {}

private:
    std::unique_ptr<WindowHost> m_host;
    // Made on the first GetLifetime: most windows are never watched.
    mutable std::shared_ptr<const void> m_lifetime;
};
