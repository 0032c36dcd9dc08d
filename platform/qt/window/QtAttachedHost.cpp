// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtAttachedHost.h"

#include <QEvent>

#include "platform/CWnd.h"

// Listens to an existing widget through an event filter, the relay, which passes its events to
// HandleEvent for size and focus. Events before the window is attached are dropped, so OnAttached
// delivers the current size once by itself.
QtAttachedHost::QtAttachedHost(QtWindowSystem& system, CWnd& window, QWidget* widget)
    : QtHostBase(system, window, widget, WS_CHILD | (widget->isVisible() ? WS_VISIBLE : 0)),
      m_relay(std::make_unique<QtEventRelay>(*this))
{
    widget->installEventFilter(m_relay.get());
}

QtAttachedHost::~QtAttachedHost()
{
    if (Widget())
        Widget()->removeEventFilter(m_relay.get());
}

void QtAttachedHost::OnAttached() { DeliverSize(); }

void QtAttachedHost::DeliverSize()
{
    CRect client = GetClientRect();
    Window().OnSize(0, client.Width(), client.Height());
}

bool QtAttachedHost::HandleEvent(QEvent* event)
{
    if (!IsAttached())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        DeliverSize();
        break;
    case QEvent::FocusIn:
        DeliverFocusIn();
        break;
    case QEvent::FocusOut:
        DeliverFocusOut();
        break;
    default:
        break;
    }
    // False even for the events acted on, so that the widget still receives them.
    return false;
}
