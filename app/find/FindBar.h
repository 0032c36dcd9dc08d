// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolBar>

#include <functional>
#include <optional>

#include "app/find/MapSearch.h"

class CNetworkEditor;
class QLabel;
class QLineEdit;

// Find by title or link label: a bar along the bottom of the main window that stays open while
// the user works. Typing selects the first object whose title, or link whose label, contains the
// text and scrolls it into the middle of the window; Enter and F3 go to the next match,
// Shift+Enter and Shift+F3 to the previous, round the ends; Escape closes the bar and keeps the
// selection. The bar says which match is shown ("2 of 5"), or that there is none: then the field
// is tinted red and the match shown before is no longer selected.
class FindBar : public QToolBar {
    Q_OBJECT
public:
    // canvas gives the canvas of the active map window, null when there is none.
    FindBar(std::function<CNetworkEditor*()> canvas, QWidget* parent);

    // Shows the bar with its text selected, ready for typing.
    void Open();
    void FindNext();
    void FindPrevious();

    QLineEdit* TextField() const { return m_text; }
    QString StatusText() const;
    // The field's tint says that the text matches nothing.
    bool ShowsNoMatch() const { return m_noMatch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // forward: the next match after the one shown, else the previous; a new text starts over.
    void Find(bool forward);
    void ShowNoMatch(bool noMatch);

    std::function<CNetworkEditor*()> m_canvas;
    QLineEdit* m_text;
    QLabel* m_status;
    // The match shown; none when none is shown yet.
    std::optional<MapSearch::Match> m_shown;
    // The text the match shown was found for.
    QString m_shownText;
    bool m_noMatch = false;
};
