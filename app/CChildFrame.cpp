// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "app/AppIcons.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickView.h"

CChildFrame::CChildFrame(CTarnwickApp& app, CTarnwickView* view) : m_app(app), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowTitle(view->windowTitle());
    setWindowIcon(AppIcons::Document());
}

QSize CChildFrame::sizeHint() const
{
    const QMdiArea* area = mdiArea();
    if (!area)
        return QMdiSubWindow::sizeHint();
    // The area's own size: its inside is laid out only once it is shown.
    const QSize room = area->size();
    return QSize(room.width() * 2 / 3, room.height() * 2 / 3);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    m_closing = m_app.CanCloseFrame(*this);
    event->setAccepted(m_closing);
}
