// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>

#include "platform/DialogTemplate.h"
#include "platform/ScrollBarModel.h"
#include "platform/WindowConstants.h"
#include "platform/WindowHost.h"
#include "tests/support/RecordingDC.h"

class CDialog;
class CWnd;
class FakeWindowSystem;

// The window host of the headless tests: it keeps what the window asked for and lets the
// test act as the user and the toolkit would (resize, scroll, click, type, fire a timer).
//
// Size: the window has an outer size; the client area is the outer size less the shown scroll
// bars (each bar takes BarThickness() pixels, 16 unless set). SetClientSize, MoveWindow and a
// frame change (ModifyStyle with SWP_FRAMECHANGED adding or removing a bar) change the client
// area and then deliver OnSize(0, width, height) when it changed, as a real window does.
//
// Painting: RedrawWindow with RDW_INVALIDATE marks the window invalid; RDW_UPDATENOW or
// UpdateWindow then paints an invalid window synchronously (OnPaint; BeginPaint gives a fresh
// RecordingDC and calls OnEraseBkgnd with it when RDW_ERASE was asked). Nothing is painted while
// redrawing is off (SetRedraw(false)) or while the window is hidden (no WS_VISIBLE and no
// ShowWindow(SW_SHOW)). LastPaint() is the recording of the last finished paint.
class FakeWindowHost : public WindowHost {
public:
    FakeWindowHost(FakeWindowSystem& system, CWnd& window, CWnd* parent, DWORD style, const CRect& rect);
    // A dialog host: window text from the caption, controls' texts from the template.
    FakeWindowHost(FakeWindowSystem& system, CDialog& dialog, const DialogTemplate& dialogTemplate, CWnd* parent);
    ~FakeWindowHost() override;

    CWnd& Window() const { return m_window; }
    CWnd* Parent() const { return m_parent; }

    // WindowHost. OnAttached delivers the first OnSize with the client size.
    void OnAttached() override;
    CRect GetClientRect() const override;
    void MoveWindow(const CRect& rect) override;
    bool GetScrollInfo(int bar, SCROLLINFO& info) const override;
    int SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) override;
    DWORD GetStyle() const override { return m_style; }
    bool ModifyStyle(DWORD remove, DWORD add, UINT flags) override;
    void RedrawWindow(UINT flags) override;
    void UpdateWindow() override;
    void SetRedraw(bool on) override { m_redrawOn = on; }
    CDC* BeginPaint() override;
    void EndPaint(CDC* dc) override;
    CDC* GetClientDC() override;
    void ReleaseClientDC(CDC* dc) override;
    void SetCapture() override;
    void SetFocus() override;
    bool HasFocus() const override;
    void ShowWindow(int command) override;
    bool IsWindowVisible() const override { return m_visible; }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) override;
    bool KillTimer(UINT_PTR id) override;
    CPoint ClientToScreen(CPoint point) const override;
    CPoint ScreenToClient(CPoint point) const override;
    void SetWindowText(const CString& text) override { m_text = text; }
    CString GetWindowText() const override { return m_text; }
    // Only the template's controls exist: other ids read "" and ignore a text.
    CString GetDlgItemText(int id) const override;
    void SetDlgItemText(int id, const CString& text) override;
    void EndDialog(int result) override;
    int RunModal() override;

    // Size.
    void SetClientSize(int width, int height);
    // Keeps the client area: the window's outer size follows.
    void SetBarThickness(int pixels);
    int BarThickness() const { return m_barThickness; }
    CRect WindowRect() const { return m_windowRect; }
    // OnSize calls delivered, the first one at creation included.
    int SizeCount() const { return m_sizeCount; }

    // Scroll bars (SB_HORZ, SB_VERT), readable whatever the style.
    const ScrollBarModel& ScrollBar(int bar) const { return m_bars[bar == SB_VERT ? 1 : 0]; }
    int SetScrollInfoCount() const { return m_setScrollInfoCount; }

    // Repaint.
    int RedrawCount() const { return m_redrawCount; }
    UINT LastRedrawFlags() const { return m_lastRedrawFlags; }
    int UpdateWindowCount() const { return m_updateCount; }
    bool IsRedrawOn() const { return m_redrawOn; }
    bool IsInvalid() const { return m_invalid; }
    int PaintCount() const { return m_paintCount; }
    const RecordingLog& LastPaint() const { return *m_lastPaint; }
    // Everything drawn through CClientDC surfaces, in order; and how many are still open.
    RecordingLog& ClientDCLog() { return *m_clientLog; }
    int OpenClientDCs() const { return static_cast<int>(m_clientDCs.size()); }
    // Surfaces of the paint and of CClientDC report this many pixels per inch (96 unless set).
    void SetPixelsPerInch(int pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }

    bool HasCapture() const;
    int SetCaptureCount() const { return m_setCaptureCount; }
    int SetFocusCount() const { return m_setFocusCount; }

    // Timers.
    bool IsTimerRunning(UINT_PTR id) const { return m_timers.count(id) != 0; }
    // 0 when the timer is not running.
    UINT TimerPeriod(UINT_PTR id) const;
    // Calls OnTimer(id) when the timer runs; returns whether it did.
    bool FireTimer(UINT_PTR id);

    // Screen position of the client origin (0, 0 unless set).
    void SetScreenOrigin(CPoint origin) { m_screenOrigin = origin; }

    // Dialogs.
    bool IsDialog() const { return m_isDialog; }
    const DialogTemplate& Template() const { return m_template; }
    bool IsDialogEnded() const { return m_ended; }
    int DialogResult() const { return m_result; }
    // The user presses the default button (OnOK) or Escape (OnCancel) of the dialog.
    void ClickOK();
    void ClickCancel();

    // Input as the toolkit delivers it: each sets the window system's current-message position
    // (the client point on the screen) first. A button press or a move asks OnSetCursor first
    // (HTCLIENT and the message) unless a window has the capture, as the platform does.
    void LButtonDown(int x, int y, UINT flags = MK_LBUTTON);
    void LButtonUp(int x, int y, UINT flags = 0);
    void LButtonDblClk(int x, int y, UINT flags = MK_LBUTTON);
    void MouseMove(int x, int y, UINT flags = 0);
    void RButtonDown(int x, int y, UINT flags = MK_RBUTTON);
    void RButtonUp(int x, int y, UINT flags = 0);
    void MButtonDown(int x, int y, UINT flags = MK_MBUTTON);
    void KeyDown(UINT virtualKey, UINT repeatCount = 1, UINT flags = 0);
    // The wheel over the client point; returns what OnMouseWheel returned.
    bool Wheel(short delta, UINT flags = 0, CPoint clientPoint = CPoint());
    // The sideways wheel, positive to the right.
    bool HWheel(short delta, UINT flags = 0, CPoint clientPoint = CPoint());

private:
    void Resize(const CRect& windowRect);
    CSize ClientSizeFor(const CRect& windowRect, DWORD style) const;
    void Paint();
    void DeliverAt(int x, int y, UINT message);

    FakeWindowSystem& m_system;
    CWnd& m_window;
    CWnd* m_parent;
    DWORD m_style;
    CRect m_windowRect;
    CSize m_clientSize;
    int m_barThickness = 16;
    int m_sizeCount = 0;
    ScrollBarModel m_bars[2];
    int m_setScrollInfoCount = 0;
    bool m_visible;
    bool m_redrawOn = true;
    bool m_invalid = false;
    bool m_erase = false;
    int m_redrawCount = 0;
    UINT m_lastRedrawFlags = 0;
    int m_updateCount = 0;
    int m_paintCount = 0;
    int m_pixelsPerInch = 96;
    std::unique_ptr<RecordingDC> m_paintDC;
    std::shared_ptr<RecordingLog> m_lastPaint;
    std::shared_ptr<RecordingLog> m_clientLog;
    std::vector<std::unique_ptr<RecordingDC>> m_clientDCs;
    int m_setCaptureCount = 0;
    int m_setFocusCount = 0;
    std::map<UINT_PTR, UINT> m_timers;
    CPoint m_screenOrigin;
    CString m_text;
    bool m_isDialog = false;
    DialogTemplate m_template;
    std::map<int, CString> m_controls;
    bool m_ended = false;
    int m_result = 0;
};
