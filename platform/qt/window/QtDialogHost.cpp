// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtDialogHost.h"

#include <QFontMetrics>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/CDialog.h"
#include "platform/qt/paint/QtText.h"
#include "platform/qt/window/QtDialogWidget.h"

namespace {
// Rounded a * b / c, as the platform converts dialog units.
int MulDiv(int a, int b, int c) { return c == 0 ? 0 : static_cast<int>((static_cast<long long>(a) * b + c / 2) / c); }

QWidget* MakeControl(const DialogControl& control, QWidget* parent)
{
    switch (control.kind) {
    case DialogControl::Kind::Edit:
        return new QLineEdit(ToQString(control.text), parent);
    case DialogControl::Kind::DefPushButton:
    case DialogControl::Kind::PushButton: {
        auto* button = new QPushButton(ToQString(control.text), parent);
        button->setDefault(control.kind == DialogControl::Kind::DefPushButton);
        // A push button in a QDialog is auto-default from the start and would take Enter over
        // while it has the focus. Turned off, Enter stays with the template's default button.
        button->setAutoDefault(false);
        return button;
    }
    case DialogControl::Kind::Static:
        return new QLabel(ToQString(control.text), parent);
    }
    return nullptr;
}
}

QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    QString face = ToQString(dialogTemplate.fontFace);
    if (face == QLatin1String("MS Sans Serif") || face == QLatin1String("MS Shell Dlg") || face.isEmpty())
        face = QStringLiteral("Liberation Sans");
    QFont font(face);
    // QFont accepts only point sizes above zero, so zero or less becomes 1.
    font.setPointSize(std::max(dialogTemplate.fontPointSize, 1));
    return font;
}

CRect DialogUnitsToPixels(const CRect& units, const QFont& dialogFont)
{
    QFontMetrics metrics(dialogFont);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of the 52 letters, rounded: a total of 364 pixels gives 364 / 26 = 14,
    // then (14 + 1) / 2 = 7.
    const int baseX = (letters / 26 + 1) / 2;
    const int baseY = metrics.height();
    // Each edge is converted by itself, so controls that share an edge in units share it in pixels
    // too. With baseX 7, an edge at 50 units lands at (350 + 2) / 4 = 88.
    return CRect(MulDiv(units.left, baseX, 4), MulDiv(units.top, baseY, 8), MulDiv(units.right, baseX, 4),
                 MulDiv(units.bottom, baseY, 8));
}

// The widget receives *this before QtHostBase is constructed, so its constructor may only store
// the reference.
QtDialogHost::QtDialogHost(QtWindowSystem& system, CDialog& dialog, const DialogTemplate& dialogTemplate,
                           QWidget* parent)
    : QtHostBase(system, dialog, new QtDialogWidget(*this, parent), 0), m_dialog(dialog),
      m_dialogWidget(static_cast<QtDialogWidget*>(Widget()))
{
    const QFont font = DialogFont(dialogTemplate);
    // Set before the controls are made: as children they inherit the font that their units are
    // converted with.
    m_dialogWidget->setFont(font);
    m_dialogWidget->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowCloseButtonHint);
    SetWindowText(dialogTemplate.caption);
    CRect size = DialogUnitsToPixels(CRect(0, 0, dialogTemplate.rect.Width(), dialogTemplate.rect.Height()), font);
    m_dialogWidget->setFixedSize(size.Width(), size.Height());
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = MakeControl(control, m_dialogWidget);
        CRect r = DialogUnitsToPixels(control.rect, font);
        widget->setGeometry(r.left, r.top, r.Width(), r.Height());
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const int id = control.id;
            // The lambda holds this host for as long as the button lives. The button is a child of
            // the dialog widget, which goes in the host's destructor at the latest.
            QObject::connect(button, &QPushButton::clicked, [this, id] { OnButton(id); });
        }
        m_controls.emplace_back(control.id, widget);
    }
}

// The host owns its widget, and the controls go with it as children. If a Qt parent deleted it
// earlier, Widget() is null and the delete does nothing.
QtDialogHost::~QtDialogHost() { delete Widget(); }

void QtDialogHost::SetFocus()
{
    // m_dialogWidget is a plain pointer that does not notice the widget's deletion, so Widget()
    // has to be tested before it is used.
    if (!Widget())
        return;
    m_dialogWidget->activateWindow();
    m_dialogWidget->raise();
    QWidget* control = m_dialogWidget->focusWidget();
    if (!control || control == m_dialogWidget) {
        // Labels take no tab focus by default, so this finds the first edit or button. With
        // neither, the dialog widget itself gets the focus.
        auto first = std::find_if(m_controls.begin(), m_controls.end(),
                                  [](const auto& entry) { return entry.second->focusPolicy() & Qt::TabFocus; });
        control = first == m_controls.end() ? m_dialogWidget : first->second;
    }
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

// If several controls share an id, the first in the template answers. The stored pointers dangle
// once the dialog widget is deleted, hence null in that case.
QWidget* QtDialogHost::Control(int id) const
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(), [id](const auto& entry) { return entry.first == id; });
    return it == m_controls.end() || !Widget() ? nullptr : it->second;
}

CString QtDialogHost::GetDlgItemText(int id) const
{
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return FromQString(edit->text());
    if (auto* button = qobject_cast<QPushButton*>(control))
        return FromQString(button->text());
    if (auto* label = qobject_cast<QLabel*>(control))
        return FromQString(label->text());
    // Reached for an unknown id as well, since qobject_cast turns a null control into null.
    return CString();
}

void QtDialogHost::SetDlgItemText(int id, const CString& text)
{
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(ToQString(text));
    else if (auto* button = qobject_cast<QPushButton*>(control))
        button->setText(ToQString(text));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(ToQString(text));
}

void QtDialogHost::EndDialog(int result)
{
    if (!Widget())
        return;
    // A modal dialog has to leave exec, and the result becomes RunModal's return value. A modeless
    // one is merely hidden, to be shown again later, and its result is dropped.
    if (m_modal)
        m_dialogWidget->Finish(result);
    else
        ShowWindow(SW_HIDE);
}

int QtDialogHost::RunModal()
{
    if (!Widget())
        return -1;
    // exec runs a nested event loop, and handlers called inside it may call EndDialog, which reads
    // this flag to choose Finish. The host must outlive the loop, as the flag is reset after it.
    m_modal = true;
    int result = m_dialogWidget->exec();
    m_modal = false;
    return result;
}

void QtDialogHost::OnAccept()
{
    if (IsAttached())
        m_dialog.OnOK();
}

void QtDialogHost::OnReject()
{
    if (IsAttached())
        m_dialog.OnCancel();
}

void QtDialogHost::OnButton(int id)
{
    if (!IsAttached())
        return;
    if (id == IDOK)
        m_dialog.OnOK();
    else if (id == IDCANCEL)
        m_dialog.OnCancel();
    else
        m_dialog.OnCommand(static_cast<UINT>(id));
}
