// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

// Shows the HTML guide held in the program's resources in a text browser above a Close button; if
// the page cannot be opened, the window still appears, with no text.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Tarnwick Help"));
    QFile page(QStringLiteral(":/help/tarnwick-help.html"));
    if (page.open(QIODevice::ReadOnly))
        m_browser->setHtml(QString::fromUtf8(page.readAll()));
    // A web link opens in the user's own browser, so the guide stays on the page.
    m_browser->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    resize(560, 620);
}

QString HelpWindow::Text() const { return m_browser->toPlainText(); }
