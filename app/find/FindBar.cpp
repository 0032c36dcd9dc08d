// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/find/FindBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <utility>

#include "model/CDiagramEntity.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"

// Steps through the matches of a text on the active map, with all searching done in Find: typing,
// Enter, F3 and the two public steps lead there. Find searches the map afresh, looks up where the
// match shown last, m_shown, falls in the new results, and moves on from there. It then selects
// the new match on the canvas, centres on it and writes the status. The canvas is asked for at
// each use, since the active map window can change or be missing while the bar stays open.
FindBar::FindBar(std::function<CNetworkEditor*()> canvas, QWidget* parent)
    : QToolBar(QStringLiteral("Find"), parent), m_canvas(std::move(canvas)), m_text(new QLineEdit(this)),
      m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setMovable(false);
    setFloatable(false);
    // Not offered in the menu of the bars: Find opens it, Escape closes it.
    toggleViewAction()->setVisible(false);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setPlaceholderText(QStringLiteral("Find by title or label"));
    m_text->setClearButtonEnabled(true);
    m_text->setMaximumWidth(300);
    // Key presses meant for the field reach eventFilter first, which is how Enter and Escape get a
    // meaning of their own there.
    m_text->installEventFilter(this);
    m_status->setObjectName(QStringLiteral("FindStatus"));
    // A least width, measured in the label's own font, so that short counts do not shift the bar
    // as they change; a longer text still widens it.
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(QStringLiteral("00000 of 00000")));
    m_status->setContentsMargins(8, 0, 8, 0);
    addWidget(m_text);
    addWidget(m_status);

    auto* next = new QAction(QStringLiteral("Find Next"), this);
    next->setShortcut(QKeySequence(Qt::Key_F3));
    connect(next, &QAction::triggered, this, &FindBar::FindNext);
    auto* previous = new QAction(QStringLiteral("Find Previous"), this);
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(previous, &QAction::triggered, this, &FindBar::FindPrevious);
    // Buttons on the bar whose shortcuts work anywhere in the window while the bar is shown.
    for (QAction* action : {next, previous}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    // Emptying the field comes through here too: Find then clears the status and the tint but
    // leaves the selection on the canvas alone.
    connect(m_text, &QLineEdit::textChanged, this, [this] {
        Find(true);
    });
}

void FindBar::Open()
{
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    // The earlier text stays in the field, so Enter can go on from the match it found, while
    // typing replaces it.
    m_text->selectAll();
}

void FindBar::FindNext() { Find(true); }

void FindBar::FindPrevious() { Find(false); }

QString FindBar::StatusText() const { return m_status->text(); }

void FindBar::Find(bool forward)
{
    CNetworkEditor* canvas = m_canvas ? m_canvas() : nullptr;
    // A canvas whose container is not a network map is treated like no canvas.
    auto* map = canvas ? dynamic_cast<CNetworkEntityContainer*>(canvas->GetContainer()) : nullptr;
    // Emptied before the early returns, so that after each of them no match counts as shown and
    // the next search starts over.
    const std::optional<MapSearch::Match> before = std::exchange(m_shown, std::nullopt);
    if (!map || m_text->text().isEmpty()) {
        m_status->clear();
        ShowNoMatch(false);
        return;
    }
    // Searched again each time, so that titles and labels changed meanwhile count.
    const std::vector<MapSearch::Match> matches = MapSearch::Matches(*map, m_text->text());
    if (matches.empty()) {
        m_status->setText(QStringLiteral("No match"));
        ShowNoMatch(true);
        // What an earlier text found is not what this one looks for.
        if (before) {
            // Done just when a match had been shown: a selection the user made by hand survives a
            // text that finds nothing.
            canvas->UnselectAll();
            canvas->SelectLink(nullptr);
            canvas->RedrawWindow();
        }
        return;
    }
    ShowNoMatch(false);
    // A new text starts over; the same text goes on from the match shown.
    const bool goOn = before && m_text->text() == m_shownText;
    std::size_t position;
    if (!goOn) {
        position = forward ? 0 : matches.size() - 1;
    } else if (forward) {
        // Matches come sorted in the order that Match compares by. With objects 2, 5 and 9 found
        // and 5 shown, this gives 9, and from 9 it wraps to 2. If 5 no longer matches, the search
        // still goes on to 9.
        auto after = std::upper_bound(matches.begin(), matches.end(), *before);
        position = after == matches.end() ? 0 : static_cast<std::size_t>(after - matches.begin());
    } else {
        // The first match not before the one shown; the one ahead of it is wanted. With 2, 5 and 9
        // found and 5 shown, position 1 becomes 0, object 2; from 2 it wraps to the last.
        auto earlier = std::lower_bound(matches.begin(), matches.end(), *before);
        position = earlier == matches.begin() ? matches.size() - 1 : static_cast<std::size_t>(earlier - matches.begin()) - 1;
    }
    m_shown = matches[position];
    m_shownText = m_text->text();
    canvas->UnselectAll();
    if (m_shown->kind == MapSearch::Match::Kind::Object) {
        canvas->SelectLink(nullptr);
        // The index comes from the search of this same map just above, so the object is used
        // without a null check.
        CDiagramEntity* object = map->GetAt(m_shown->index);
        object->Select(true);
        canvas->CentreOn((object->GetLeft() + object->GetRight()) / 2.0, (object->GetTop() + object->GetBottom()) / 2.0);
    } else {
        const CNetworkLink* link = map->GetLinkAt(m_shown->index);
        canvas->SelectLink(link);
        const CNetworkSymbol* from = map->FindSymbol(link->m_from);
        const CNetworkSymbol* to = map->FindSymbol(link->m_to);
        // A link with an end that cannot be found is still selected and counted, but the view
        // stays where it is.
        if (from && to)
            canvas->CentreOn((from->GetLinkPoint().x + to->GetLinkPoint().x) / 2.0,
                             (from->GetLinkPoint().y + to->GetLinkPoint().y) / 2.0);
    }
    // Positions count from 0 and the display from 1: position 1 among 5 matches reads "2 of 5".
    m_status->setText(QStringLiteral("%1 of %2").arg(position + 1).arg(matches.size()));
}

void FindBar::ShowNoMatch(bool noMatch)
{
    if (noMatch == m_noMatch)
        return;
    m_noMatch = noMatch;
    // Starts from the parent's colours, as the field's own palette may still hold the tint and
    // could not be used to take it away.
    QPalette palette = m_text->parentWidget()->palette();
    if (noMatch)
        palette.setColor(QPalette::Base, QColor(255, 210, 210));
    m_text->setPalette(palette);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Find(!(key->modifiers() & Qt::ShiftModifier));
            // The key press ends here, so the line edit does not act on Enter as well.
            return true;
        case Qt::Key_Escape: {
            // Before hiding: the focus leaving the bar may land in another map's window.
            CNetworkEditor* canvas = m_canvas ? m_canvas() : nullptr;
            hide();
            if (canvas)
                canvas->SetFocus();
            return true;
        }
        default: break;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
