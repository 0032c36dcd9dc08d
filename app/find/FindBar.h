// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolBar>

#include <functional>

class CDiagramEditor;
class QLabel;
class QLineEdit;

// Find by title: a bar along the bottom of the main window that stays open while the user
// works. Typing selects the first object whose title contains the text and scrolls it into the
// middle of the window; Enter and F3 go to the next match, Shift+Enter and Shift+F3 to the
// previous, round the ends; Escape closes the bar and keeps the selection. The bar says which
// match is shown ("2 of 5"), or that there is none, when the selection is left as it was.
class FindBar : public QToolBar {
    Q_OBJECT
public:
    // canvas gives the canvas of the active map window, null when there is none.
    FindBar(std::function<CDiagramEditor*()> canvas, QWidget* parent);

    // Shows the bar with its text selected, ready for typing.
    void Open();
    void FindNext();
    void FindPrevious();

    QLineEdit* TextField() const { return m_text; }
    QString StatusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // forward: the next match after the one shown, else the previous; a new text starts over.
    void Find(bool forward);

    std::function<CDiagramEditor*()> m_canvas;
    QLineEdit* m_text;
    QLabel* m_status;
    // The drawing-order index of the match shown; -1 when none is shown yet.
    int m_shown = -1;
};
