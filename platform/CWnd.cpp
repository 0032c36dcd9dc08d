// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CWnd.h"

#include "platform/WindowHost.h"
#include "platform/WindowSystem.h"

// Passes a window's services on to its host and supplies the default message handlers. The host
// arrives through Create or AttachHost, which both store it before calling OnAttached, and it
// leaves in DestroyWindow after OnDestroy has run. Services test m_host first, so they can be
// called before the window exists and after it has gone. The default handlers do nothing or report
// the message as unhandled, except that OnSetCursor sets a cursor.
CWnd::CWnd() = default;

// The derived part is already gone here, so this reaches CWnd's own OnDestroy and not an override.
// A window that relies on its override needs DestroyWindow called earlier.
CWnd::~CWnd() { DestroyWindow(); }

bool CWnd::Create(const char*, const char*, DWORD style, const CRect& rect, CWnd* parent, UINT)
{
    WindowSystem* system = WindowSystem::Current();
    if (!system || m_host)
        return false;
    m_host = system->CreateWindowHost(*this, parent, style, rect);
    if (!m_host)
        return false;
    m_host->OnAttached();
    return true;
}

void CWnd::DestroyWindow()
{
    if (!m_host)
        return;
    // Runs while the host is still attached, so that a handler can still use services such as
    // KillTimer.
    OnDestroy();
    m_host.reset();
}

bool CWnd::GetSafeHwnd() const { return m_host && m_host->HasWindow(); }

std::weak_ptr<const void> CWnd::GetLifetime() const
{
    // The char carries no data; only its lifetime matters. This window keeps the owning pointer
    // and hands out weak ones, which expire with it.
    if (!m_lifetime)
        m_lifetime = std::make_shared<char>();
    return m_lifetime;
}

void CWnd::AttachHost(std::unique_ptr<WindowHost> host)
{
    m_host = std::move(host);
    if (m_host)
        m_host->OnAttached();
}

void CWnd::GetClientRect(CRect* rect) const { *rect = m_host ? m_host->GetClientRect() : CRect(); }

void CWnd::MoveWindow(const CRect& rect, bool)
{
    if (m_host)
        m_host->MoveWindow(rect);
}

bool CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    // Set first so that the host sees which fields are wanted; it is written even when there is no
    // host and the call returns false.
    info->fMask = mask;
    return m_host && m_host->GetScrollInfo(bar, *info);
}

bool CWnd::SetScrollInfo(int bar, SCROLLINFO* info, bool redraw)
{
    if (!m_host)
        return false;
    // The caller's nPos is overwritten with the position the host returns, which need not be the
    // one asked for.
    info->nPos = m_host->SetScrollInfo(bar, *info, redraw);
    return true;
}

DWORD CWnd::GetStyle() const { return m_host ? m_host->GetStyle() : 0; }

bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return m_host && m_host->ModifyStyle(remove, add, flags); }

bool CWnd::RedrawWindow(UINT flags)
{
    if (!m_host)
        return false;
    m_host->RedrawWindow(flags);
    return true;
}

void CWnd::UpdateWindow()
{
    if (m_host)
        m_host->UpdateWindow();
}

void CWnd::SetRedraw(bool redraw)
{
    if (m_host)
        m_host->SetRedraw(redraw);
}

void CWnd::SetCapture()
{
    if (m_host)
        m_host->SetCapture();
}

void CWnd::SetFocus()
{
    if (m_host)
        m_host->SetFocus();
}

bool CWnd::HasFocus() const { return m_host && m_host->HasFocus(); }

bool CWnd::ShowWindow(int command)
{
    if (!m_host)
        return false;
    // Read before the command takes effect, because the result is the earlier visibility and not
    // whether the call succeeded.
    bool wasVisible = m_host->IsWindowVisible();
    m_host->ShowWindow(command);
    return wasVisible;
}

bool CWnd::IsWindowVisible() const { return m_host && m_host->IsWindowVisible(); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs) { return m_host ? m_host->SetTimer(id, elapseMs) : 0; }

bool CWnd::KillTimer(UINT_PTR id) { return m_host && m_host->KillTimer(id); }

void CWnd::ClientToScreen(CPoint* point) const
{
    // Without a host the point keeps its client coordinates.
    if (m_host)
        *point = m_host->ClientToScreen(*point);
}

void CWnd::ScreenToClient(CPoint* point) const
{
    if (m_host)
        *point = m_host->ScreenToClient(*point);
}

void CWnd::SetWindowText(const CString& text)
{
    if (m_host)
        m_host->SetWindowText(text);
}

CString CWnd::GetWindowText() const { return m_host ? m_host->GetWindowText() : CString(); }

const MSG* CWnd::GetCurrentMessage()
{
    // One object shared by all callers: the next call overwrites the position, so copy it if it
    // must be kept.
    static MSG message;
    WindowSystem* system = WindowSystem::Current();
    message.pt = system ? system->GetCurrentMessagePos() : CPoint();
    return &message;
}

void CWnd::OnPaint() {}
bool CWnd::OnEraseBkgnd(CDC*) { return false; }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}

bool CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(LoadCursor(IDC_ARROW));
    return false;
}

void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnMButtonDown(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
UINT CWnd::OnGetDlgCode() { return 0; }
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnTimer(UINT_PTR) {}
bool CWnd::OnMouseWheel(UINT, short, CPoint) { return false; }
bool CWnd::OnMouseHWheel(UINT, short, CPoint) { return false; }
bool CWnd::OnCommand(UINT) { return false; }
void CWnd::OnDestroy() {}
