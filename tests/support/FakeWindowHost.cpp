// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakeWindowHost.h"

#include <algorithm>

#include "platform/CDialog.h"
#include "platform/CWnd.h"
#include "tests/support/FakeWindowSystem.h"

// Plays the part of a real window for a CWnd without any screen: it keeps size, style, scroll
// bars, timers and paint state, and calls the window's handlers directly and synchronously. Size
// changes go through Resize, which reports only a changed client area. Painting runs from
// RedrawWindow or UpdateWindow to OnPaint, which is expected to call BeginPaint and EndPaint back
// on this host. Capture, focus and the message position live in the shared FakeWindowSystem, where
// the host is registered for its whole life.
FakeWindowHost::FakeWindowHost(FakeWindowSystem& system, CWnd& window, CWnd* parent, DWORD style, const CRect& rect)
    : m_system(system), m_window(window), m_parent(parent), m_style(style), m_windowRect(rect),
      m_visible((style & WS_VISIBLE) != 0), m_lastPaint(std::make_shared<RecordingLog>()),
      m_clientLog(std::make_shared<RecordingLog>())
{
    // No OnSize is sent from here; the first one waits for OnAttached.
    m_clientSize = ClientSizeFor(m_windowRect, m_style);
    m_system.Register(this);
}

// Style 0 means a dialog starts hidden and without scroll bars. Only the size of the template's
// rectangle is used, placed at (0, 0).
FakeWindowHost::FakeWindowHost(FakeWindowSystem& system, CDialog& dialog, const DialogTemplate& dialogTemplate,
                               CWnd* parent)
    : FakeWindowHost(system, dialog, parent, 0, CRect(0, 0, dialogTemplate.rect.Width(), dialogTemplate.rect.Height()))
{
    m_isDialog = true;
    m_template = dialogTemplate;
    m_text = dialogTemplate.caption;
    // Texts are keyed by control id, so controls that share an id share one entry, holding the
    // last text.
    for (const DialogControl& control : dialogTemplate.controls)
        m_controls[control.id] = control.text;
}

// Also drops capture and focus if this host had them, so the system keeps no pointer to it.
FakeWindowHost::~FakeWindowHost() { m_system.Unregister(this); }

void FakeWindowHost::OnAttached()
{
    // Sent without comparing sizes, unlike in Resize, so the window hears its initial size even
    // when that is empty.
    ++m_sizeCount;
    m_window.OnSize(0, m_clientSize.cx, m_clientSize.cy);
}

CSize FakeWindowHost::ClientSizeFor(const CRect& windowRect, DWORD style) const
{
    int width = windowRect.Width() - ((style & WS_VSCROLL) ? m_barThickness : 0);
    int height = windowRect.Height() - ((style & WS_HSCROLL) ? m_barThickness : 0);
    // A window narrower than its bar gets an empty client area: 10 wide with a bar of 16 gives 0,
    // not -6.
    return CSize(std::max(width, 0), std::max(height, 0));
}

CRect FakeWindowHost::GetClientRect() const { return CRect(0, 0, m_clientSize.cx, m_clientSize.cy); }

void FakeWindowHost::Resize(const CRect& windowRect)
{
    m_windowRect = windowRect;
    CSize size = ClientSizeFor(m_windowRect, m_style);
    if (size == m_clientSize)
        return;
    // Stored before OnSize, so the handler reads the new size from GetClientRect, and a nested
    // resize to the same size stops at the check above.
    m_clientSize = size;
    ++m_sizeCount;
    m_window.OnSize(0, size.cx, size.cy);
}

void FakeWindowHost::MoveWindow(const CRect& rect) { Resize(rect); }

void FakeWindowHost::SetClientSize(int width, int height)
{
    // The reverse of ClientSizeFor: a client area of 200 x 100 with a vertical bar of 16 needs an
    // outer size of 216 x 100.
    int barsWidth = (m_style & WS_VSCROLL) ? m_barThickness : 0;
    int barsHeight = (m_style & WS_HSCROLL) ? m_barThickness : 0;
    Resize(CRect(m_windowRect.left, m_windowRect.top, m_windowRect.left + width + barsWidth,
                 m_windowRect.top + height + barsHeight));
}

void FakeWindowHost::SetBarThickness(int pixels)
{
    m_barThickness = pixels;
    // The client size still dates from the old thickness, so passing it back moves the outer edges
    // only. Going from 16 to 20 with a vertical bar widens the window by 4 and sends no OnSize.
    SetClientSize(m_clientSize.cx, m_clientSize.cy);
}

bool FakeWindowHost::GetScrollInfo(int bar, SCROLLINFO& info) const
{
    // The style decides, not the stored range: without the bar the call fails and leaves info
    // untouched.
    if (!(m_style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
        return false;
    ScrollBar(bar).GetInfo(info);
    return true;
}

int FakeWindowHost::SetScrollInfo(int bar, const SCROLLINFO& info, bool)
{
    ++m_setScrollInfoCount;
    // Stored even when the style has no such bar; neither the style nor the client area changes.
    // Anything but SB_VERT selects the horizontal bar.
    return m_bars[bar == SB_VERT ? 1 : 0].SetInfo(info);
}

bool FakeWindowHost::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    // A bit in both masks ends up set, because adding comes last.
    DWORD style = (m_style & ~remove) | add;
    if (style == m_style)
        return false;
    m_style = style;
    if ((remove | add) & WS_VISIBLE)
        m_visible = (m_style & WS_VISIBLE) != 0;
    // Without SWP_FRAMECHANGED the client area keeps its old size until the next resize, even if a
    // bar came or went.
    if (flags & SWP_FRAMECHANGED)
        Resize(m_windowRect);
    return true;
}

void FakeWindowHost::RedrawWindow(UINT flags)
{
    ++m_redrawCount;
    m_lastRedrawFlags = flags;
    if (flags & RDW_INVALIDATE)
        m_invalid = true;
    if (flags & RDW_ERASE)
        m_erase = true;
    // Must come last, so that the paint sees the marks made just above.
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
}

void FakeWindowHost::UpdateWindow()
{
    ++m_updateCount;
    // A window that is hidden or has redrawing off stays invalid. Showing it or turning redrawing
    // on does not paint by itself; a later update does.
    if (m_invalid && m_redrawOn && m_visible)
        Paint();
}

void FakeWindowHost::Paint()
{
    // Cleared before OnPaint, so an invalidation made while painting survives for the next update.
    m_invalid = false;
    ++m_paintCount;
    m_window.OnPaint();
}

CDC* FakeWindowHost::BeginPaint()
{
    // A new log for each paint keeps LastPaint() free of calls from earlier ones.
    m_paintDC = std::make_unique<RecordingDC>(std::make_shared<RecordingLog>(), 0, m_pixelsPerInch);
    if (m_erase) {
        // Erasing happens once per request; the background calls land at the start of the same
        // recording as the paint.
        m_erase = false;
        m_window.OnEraseBkgnd(m_paintDC.get());
    }
    return m_paintDC.get();
}

void FakeWindowHost::EndPaint(CDC* dc)
{
    if (!m_paintDC || dc != m_paintDC.get())
        return;
    // The log is shared, so it outlives the surface destroyed next. Until this point LastPaint()
    // still shows the previous paint.
    m_lastPaint = m_paintDC->SharedLog();
    m_paintDC.reset();
}

CDC* FakeWindowHost::GetClientDC()
{
    // Each surface starts with its own drawing state, but all write to one log, which stays after
    // they are released.
    m_clientDCs.push_back(std::make_unique<RecordingDC>(m_clientLog, 0, m_pixelsPerInch));
    return m_clientDCs.back().get();
}

void FakeWindowHost::ReleaseClientDC(CDC* dc)
{
    std::erase_if(m_clientDCs, [dc](const std::unique_ptr<RecordingDC>& open) { return open.get() == dc; });
}

void FakeWindowHost::SetCapture()
{
    ++m_setCaptureCount;
    m_system.Capture(this);
}

bool FakeWindowHost::HasCapture() const { return m_system.CaptureHost() == this; }

void FakeWindowHost::SetFocus()
{
    // Counts requests, including those where the focus is already here and no handler is called.
    ++m_setFocusCount;
    m_system.MoveFocus(this);
}

bool FakeWindowHost::HasFocus() const { return m_system.FocusHost() == this; }

void FakeWindowHost::ShowWindow(int command)
{
    m_visible = command != SW_HIDE;
    // Keeps the style bit in step with m_visible, since ModifyStyle derives visibility from it.
    m_style = m_visible ? (m_style | WS_VISIBLE) : (m_style & ~WS_VISIBLE);
}

UINT_PTR FakeWindowHost::SetTimer(UINT_PTR id, UINT elapseMs)
{
    // Setting a running id again only replaces its period. No clock runs; ticks come from
    // FireTimer.
    m_timers[id] = elapseMs;
    return id;
}

bool FakeWindowHost::KillTimer(UINT_PTR id) { return m_timers.erase(id) != 0; }

UINT FakeWindowHost::TimerPeriod(UINT_PTR id) const
{
    auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second;
}

bool FakeWindowHost::FireTimer(UINT_PTR id)
{
    if (!IsTimerRunning(id))
        return false;
    // The timer stays running after a tick, until KillTimer, which the handler may call itself.
    m_window.OnTimer(id);
    return true;
}

CPoint FakeWindowHost::ClientToScreen(CPoint point) const { return point + m_screenOrigin; }

CPoint FakeWindowHost::ScreenToClient(CPoint point) const { return point - m_screenOrigin; }

CString FakeWindowHost::GetDlgItemText(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? CString() : it->second;
}

void FakeWindowHost::SetDlgItemText(int id, const CString& text)
{
    auto it = m_controls.find(id);
    if (it != m_controls.end())
        it->second = text;
}

void FakeWindowHost::EndDialog(int result)
{
    m_ended = true;
    m_result = result;
    ShowWindow(SW_HIDE);
}

int FakeWindowHost::RunModal()
{
    // Forgets an earlier run, so its result is not returned again when this one ends without
    // EndDialog.
    m_ended = false;
    ShowWindow(SW_SHOW);
    int result = m_system.RunModal(*this);
    // Hides a dialog that was never ended; EndDialog has already hidden the others.
    ShowWindow(SW_HIDE);
    return result;
}

void FakeWindowHost::ClickOK()
{
    if (auto* dialog = dynamic_cast<CDialog*>(&m_window))
        dialog->OnOK();
}

void FakeWindowHost::ClickCancel()
{
    if (auto* dialog = dynamic_cast<CDialog*>(&m_window))
        dialog->OnCancel();
}

void FakeWindowHost::DeliverAt(int x, int y, UINT message)
{
    // Set before any handler runs, so OnSetCursor and the mouse handler both read this message's
    // position.
    m_system.SetCurrentMessagePos(ClientToScreen(CPoint(x, y)));
    // Capture held by any host, not just this one, suppresses the cursor request.
    if (!m_system.CaptureHost())
        m_window.OnSetCursor(&m_window, HTCLIENT, message);
}

void FakeWindowHost::LButtonDown(int x, int y, UINT flags)
{
    DeliverAt(x, y, WM_LBUTTONDOWN);
    m_window.OnLButtonDown(flags, CPoint(x, y));
}

void FakeWindowHost::LButtonUp(int x, int y, UINT flags)
{
    DeliverAt(x, y, WM_LBUTTONUP);
    m_window.OnLButtonUp(flags, CPoint(x, y));
}

void FakeWindowHost::LButtonDblClk(int x, int y, UINT flags)
{
    DeliverAt(x, y, WM_LBUTTONDBLCLK);
    m_window.OnLButtonDblClk(flags, CPoint(x, y));
}

void FakeWindowHost::MouseMove(int x, int y, UINT flags)
{
    DeliverAt(x, y, WM_MOUSEMOVE);
    m_window.OnMouseMove(flags, CPoint(x, y));
}

void FakeWindowHost::RButtonDown(int x, int y, UINT flags)
{
    DeliverAt(x, y, WM_RBUTTONDOWN);
    m_window.OnRButtonDown(flags, CPoint(x, y));
}

void FakeWindowHost::RButtonUp(int x, int y, UINT flags)
{
    DeliverAt(x, y, WM_RBUTTONUP);
    m_window.OnRButtonUp(flags, CPoint(x, y));
}

void FakeWindowHost::MButtonDown(int x, int y, UINT flags)
{
    DeliverAt(x, y, WM_MBUTTONDOWN);
    m_window.OnMButtonDown(flags, CPoint(x, y));
}

void FakeWindowHost::KeyDown(UINT virtualKey, UINT repeatCount, UINT flags)
{
    // Goes straight to this window whether or not it has the focus, and leaves the message
    // position alone.
    m_window.OnKeyDown(virtualKey, repeatCount, flags);
}

bool FakeWindowHost::Wheel(short delta, UINT flags, CPoint clientPoint)
{
    CPoint screen = ClientToScreen(clientPoint);
    m_system.SetCurrentMessagePos(screen);
    // Wheel handlers get screen coordinates, unlike the button handlers: with the origin at (100,
    // 50), client point (5, 5) arrives as (105, 55).
    return m_window.OnMouseWheel(flags, delta, screen);
}

bool FakeWindowHost::HWheel(short delta, UINT flags, CPoint clientPoint)
{
    CPoint screen = ClientToScreen(clientPoint);
    m_system.SetCurrentMessagePos(screen);
    return m_window.OnMouseHWheel(flags, delta, screen);
}
