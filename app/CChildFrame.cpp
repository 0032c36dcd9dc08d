#include "app/CChildFrame.h"

#include <QCloseEvent>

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

void CChildFrame::closeEvent(QCloseEvent* event)
{
    m_closing = m_app.CanCloseFrame(*this);
    event->setAccepted(m_closing);
}
