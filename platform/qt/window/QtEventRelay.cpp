// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtEventRelay.h"

#include "platform/qt/window/QtHostBase.h"

// Answers false for any other object, so its events go on unfiltered.
bool QtEventRelay::eventFilter(QObject* watched, QEvent* event)
{
    return watched == m_host.Widget() && m_host.HandleEvent(event);
}
