// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "platform/ScrollBarModel.h"
#include "platform/qt/window/QtHostBase.h"

class QMouseEvent;
class QScrollBar;
class QtDC;

// The host of a window made with CWnd::Create: a widget of its own with two real scroll bars
// and a backing image of the client size.
//
// Scroll bars: each mirrors a ScrollBarModel; WS_HSCROLL and WS_VSCROLL show them at a frame
// change (SWP_FRAMECHANGED), which changes the client area and delivers OnSize. The user's
// actions on a bar (arrows, page clicks, the thumb) arrive as OnHScroll/OnVScroll with the SB_
// codes and never move the bar by themselves: the window sets the position it wants.
//
// Painting: OnPaint paints into the backing image (CPaintDC), which the widget shows. It runs
// at once for RedrawWindow with RDW_UPDATENOW and for UpdateWindow while the window is invalid,
// and from Qt's paint event otherwise; never while redrawing is off (SetRedraw(false)). CClientDC
// draws into the same image outside painting and shows it without OnPaint.
//
// Input: client coordinates are widget coordinates; while the left button is held, moves
// outside the widget still arrive (Qt's implicit grab), possibly at negative coordinates.
// A second press of a double click arrives as OnLButtonDblClk. Keys arrive as OnKeyDown with
// virtual-key codes; Tab only when OnGetDlgCode asks for it. OnSetCursor comes before each move
// and button press unless a window has the capture.
class QtWindowHost : public QtHostBase {
public:
    QtWindowHost(QtWindowSystem& system, CWnd& window, QWidget* parent, DWORD style, const CRect& rect);
    ~QtWindowHost() override;

    void OnAttached() override;
    bool HandleEvent(QEvent* event) override;

    CRect GetClientRect() const override;
    void MoveWindow(const CRect& rect) override;
    bool GetScrollInfo(int bar, SCROLLINFO& info) const override;
    int SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) override;
    bool ModifyStyle(DWORD remove, DWORD add, UINT flags) override;
    void RedrawWindow(UINT flags) override;
    void UpdateWindow() override;
    void SetRedraw(bool on) override;
    CDC* BeginPaint() override;
    void EndPaint(CDC* dc) override;
    CDC* GetClientDC() override;
    void ReleaseClientDC(CDC* dc) override;

    // The Qt scroll bar (SB_HORZ, SB_VERT), for tests and for the look of the application.
    QScrollBar* ScrollBar(int bar) const;
    // What the window last painted.
    const QImage& BackingImage() const { return m_backing; }

private:
    void Layout();
    void DeliverSize();
    void PaintNow();
    void MirrorBar(int bar);
    void OnBarAction(int bar, int action);
    void OnBarReleased(int bar);
    void DeliverScroll(int bar, UINT code, int pos);
    void ShowBackingImage();
    bool DeliverMouse(QMouseEvent* event);
    bool DeliverKey(QEvent* event);
    bool DeliverWheel(QEvent* event);

    ScrollBarModel m_bars[2];
    QScrollBar* m_qtBars[2] = {nullptr, nullptr};
    CSize m_clientSize;
    bool m_sizeDelivered = false;
    QImage m_backing;
    bool m_invalid = true;
    bool m_erase = true;
    bool m_redrawOn = true;
    bool m_painting = false;
    std::unique_ptr<QtDC> m_paintDC;
    std::vector<std::unique_ptr<QtDC>> m_clientDCs;
};
