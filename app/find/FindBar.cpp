// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/find/FindBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "app/find/TitleSearch.h"
#include "editor/CDiagramEditor.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"

FindBar::FindBar(std::function<CDiagramEditor*()> canvas, QWidget* parent)
    : QToolBar(QStringLiteral("Find"), parent), m_canvas(std::move(canvas)), m_text(new QLineEdit(this)),
      m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setMovable(false);
    setFloatable(false);
    // Not offered in the menu of the bars: Find opens it, Escape closes it.
    toggleViewAction()->setVisible(false);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setPlaceholderText(QStringLiteral("Find by title"));
    m_text->setClearButtonEnabled(true);
    m_text->setMaximumWidth(300);
    m_text->installEventFilter(this);
    m_status->setObjectName(QStringLiteral("FindStatus"));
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

    connect(m_text, &QLineEdit::textChanged, this, [this] {
        m_shown = -1;
        Find(true);
    });
}

void FindBar::Open()
{
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void FindBar::FindNext() { Find(true); }

void FindBar::FindPrevious() { Find(false); }

QString FindBar::StatusText() const { return m_status->text(); }

void FindBar::Find(bool forward)
{
    CDiagramEditor* canvas = m_canvas ? m_canvas() : nullptr;
    CDiagramEntityContainer* map = canvas ? canvas->GetContainer() : nullptr;
    if (!map || m_text->text().isEmpty()) {
        m_status->clear();
        return;
    }
    // Searched again each time, so that titles changed meanwhile count.
    const std::vector<int> matches = TitleSearch::Matches(*map, m_text->text());
    if (matches.empty()) {
        m_status->setText(QStringLiteral("No match"));
        return;
    }
    std::size_t position;
    if (m_shown < 0) {
        position = forward ? 0 : matches.size() - 1;
    } else if (forward) {
        auto after = std::upper_bound(matches.begin(), matches.end(), m_shown);
        position = after == matches.end() ? 0 : static_cast<std::size_t>(after - matches.begin());
    } else {
        auto before = std::lower_bound(matches.begin(), matches.end(), m_shown);
        position = before == matches.begin() ? matches.size() - 1 : static_cast<std::size_t>(before - matches.begin()) - 1;
    }
    m_shown = matches[position];
    CDiagramEntity* object = map->GetAt(m_shown);
    canvas->UnselectAll();
    object->Select(true);
    canvas->CentreOn((object->GetLeft() + object->GetRight()) / 2.0, (object->GetTop() + object->GetBottom()) / 2.0);
    m_status->setText(QStringLiteral("%1 of %2").arg(position + 1).arg(matches.size()));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Find(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        case Qt::Key_Escape: {
            // Before hiding: the focus leaving the bar may land in another map's window.
            CDiagramEditor* canvas = m_canvas ? m_canvas() : nullptr;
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
