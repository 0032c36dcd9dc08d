// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTextBrowser;

// A short guide to drawing and editing a map, kept open beside the main window while the user
// tries what it says. Its text is the program's resource help/tarnwick-help.html.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);
    // The guide as shown: the text the reader sees.
    QString Text() const;

private:
    QTextBrowser* m_browser;
};
