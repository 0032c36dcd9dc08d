// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtHostBase.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "platform/CWnd.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/paint/QtText.h"
#include "platform/qt/window/QtWindowSystem.h"

// Carries out the window's requests on a widget held by a QPointer, so each use tests for null and
// falls back to doing nothing or to a neutral result. The host stays registered with the window
// system from construction to destruction. Timer and focus events travel the other way, to the
// window's handlers, and the focus host recorded in the system tells a window which one had the
// focus before it.
QtHostBase::QtHostBase(QtWindowSystem& system, CWnd& window, QWidget* widget, DWORD style)
    : m_system(system), m_window(window), m_widget(widget), m_style(style)
{
    m_system.Register(this);
}

QtHostBase::~QtHostBase()
{
    // The timers' callbacks use this host and its window, so they go first.
    m_timers.clear();
    m_system.Unregister(this);
}

bool QtHostBase::HandleEvent(QEvent*) { return false; }

// Also false once the window has been given another host.
bool QtHostBase::IsAttached() const { return m_window.GetHost() == this; }

CRect QtHostBase::GetClientRect() const
{
    return m_widget ? CRect(0, 0, m_widget->width(), m_widget->height()) : CRect();
}

void QtHostBase::MoveWindow(const CRect& rect)
{
    // An inverted rectangle gets size 0: left 10 and right 5 give a width of -5, raised to 0.
    if (m_widget)
        m_widget->setGeometry(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
}

bool QtHostBase::GetScrollInfo(int, SCROLLINFO&) const { return false; }

int QtHostBase::SetScrollInfo(int, const SCROLLINFO&, bool) { return 0; }

bool QtHostBase::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    // A bit in both remove and add ends up set, because add is applied last.
    DWORD style = (m_style & ~remove) | add;
    if (style == m_style)
        return false;
    m_style = style;
    if ((remove | add) & WS_VISIBLE)
        ShowWindow((m_style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
    return true;
}

void QtHostBase::RedrawWindow(UINT flags)
{
    if (!m_widget)
        return;
    // repaint paints before it returns; update queues a paint event, and several requests merge
    // into one.
    if (flags & RDW_UPDATENOW)
        m_widget->repaint();
    else
        m_widget->update();
}

void QtHostBase::UpdateWindow()
{
    if (m_widget)
        m_widget->repaint();
}

void QtHostBase::SetRedraw(bool on)
{
    if (m_widget)
        m_widget->setUpdatesEnabled(on);
}

CDC* QtHostBase::BeginPaint()
{
    // Created at first use and owned by the host, which is why EndPaint and ReleaseClientDC have
    // nothing to free.
    if (!m_nullDC)
        m_nullDC = std::make_unique<QtDC>(static_cast<QPaintDevice*>(nullptr));
    return m_nullDC.get();
}

void QtHostBase::EndPaint(CDC*) {}

CDC* QtHostBase::GetClientDC() { return BeginPaint(); }

void QtHostBase::ReleaseClientDC(CDC*) {}

void QtHostBase::SetCapture() { m_system.SetCaptureHost(this); }

void QtHostBase::SetFocus()
{
    if (!m_widget)
        return;
    // As the platform's SetFocus does, the window that holds the widget becomes the active one:
    // without a window manager nothing else gives it the keyboard back, say after a dialog hid.
    m_widget->window()->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
}

bool QtHostBase::HasFocus() const { return m_widget && m_widget->hasFocus(); }

void QtHostBase::ShowWindow(int command)
{
    if (!m_widget)
        return;
    bool show = command != SW_HIDE;
    // GetStyle reports this bit, while IsWindowVisible asks the widget, which also counts hidden
    // parents. The two can therefore differ.
    m_style = show ? (m_style | WS_VISIBLE) : (m_style & ~WS_VISIBLE);
    m_widget->setVisible(show);
    if (show && m_widget->isWindow())
        m_widget->raise();
}

bool QtHostBase::IsWindowVisible() const { return m_widget && m_widget->isVisible(); }

UINT_PTR QtHostBase::SetTimer(UINT_PTR id, UINT elapseMs)
{
    // A new id gets an empty entry here. A known id keeps its timer and its one connection and
    // only restarts with the new interval, so OnTimer is not called twice for a timeout.
    std::unique_ptr<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            // A timeout carries no mouse position, so the scope gets the pointer's current one, in
            // screen coordinates, while OnTimer runs.
            QPoint pointer = QCursor::pos();
            QtWindowSystem::MessageScope scope(this, CPoint(pointer.x(), pointer.y()), std::nullopt);
            m_window.OnTimer(id);
        });
    }
    timer->start(static_cast<int>(elapseMs));
    return id;
}

bool QtHostBase::KillTimer(UINT_PTR id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    // A handler may kill the timer whose timeout it is answering: let Qt delete it afterwards.
    it->second->stop();
    // Released before the erase, which would otherwise delete the timer at once.
    it->second.release()->deleteLater();
    m_timers.erase(it);
    return true;
}

CPoint QtHostBase::ClientToScreen(CPoint point) const
{
    if (!m_widget)
        return point;
    QPoint screen = m_widget->mapToGlobal(QPoint(point.x, point.y));
    return CPoint(screen.x(), screen.y());
}

CPoint QtHostBase::ScreenToClient(CPoint point) const
{
    if (!m_widget)
        return point;
    QPoint client = m_widget->mapFromGlobal(QPoint(point.x, point.y));
    return CPoint(client.x(), client.y());
}

void QtHostBase::SetWindowText(const CString& text)
{
    m_text = text;
    if (m_widget)
        m_widget->setWindowTitle(ToQString(text));
}

CString QtHostBase::GetDlgItemText(int) const { return CString(); }

void QtHostBase::SetDlgItemText(int, const CString&) {}

void QtHostBase::EndDialog(int) { ShowWindow(SW_HIDE); }

int QtHostBase::RunModal() { return -1; }

void QtHostBase::DeliverFocusIn()
{
    // Read before SetFocusHost replaces it, since OnSetFocus is told which window had the focus.
    QtHostBase* previous = m_system.FocusHost();
    m_system.SetFocusHost(this);
    if (previous != this && IsAttached())
        m_window.OnSetFocus(previous ? &previous->Window() : nullptr);
}

void QtHostBase::DeliverFocusOut()
{
    // Qt changes its focus widget before it sends FocusOut, so this is already the one gaining the
    // focus, or null when none does.
    QtHostBase* next = m_system.HostOfWidget(QApplication::focusWidget());
    if (next != this && IsAttached())
        m_window.OnKillFocus(next ? &next->Window() : nullptr);
}
