/*
 * Lets the host see its widget's events first; true stops them.
 */
#include "platform/qt/QtEventRelay.h"

#include "platform/qt/QtHostBase.h"

bool QtEventRelay::eventFilter(QObject* watched, QEvent* event)
{
    return watched == m_host.Widget() && m_host.HandleEvent(event);
}
