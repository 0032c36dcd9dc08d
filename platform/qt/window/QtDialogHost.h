// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <utility>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/qt/window/QtHostBase.h"

class CDialog;
class QtDialogWidget;

// The host of a dialog: a QDialog laid out from the dialog resource, its dialog units turned
// into pixels with the template's font (a horizontal unit is a quarter of the font's average
// character width, a vertical one an eighth of its height). Edit controls are QLineEdits,
// push buttons QPushButtons (the default one answers Enter), static texts QLabels. Button
// IDOK calls OnOK, IDCANCEL OnCancel, any other OnCommand with its id. A modeless dialog shows
// nothing until ShowWindow; RunModal runs QDialog::exec until EndDialog.
class QtDialogHost : public QtHostBase {
public:
    QtDialogHost(QtWindowSystem& system, CDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* parent);
    ~QtDialogHost() override;

    // As a dialog takes the focus: activated, with the focus on its control that had it last, or
    // else its first one; an edit control's text is selected, so that typing replaces it.
    void SetFocus() override;
    CString GetDlgItemText(int id) const override;
    void SetDlgItemText(int id, const CString& text) override;
    void EndDialog(int result) override;
    int RunModal() override;

    // Enter and Escape of the QDialog.
    void OnAccept();
    void OnReject();
    // The control with that id; null when the template has none.
    QWidget* Control(int id) const;

private:
    void OnButton(int id);

    CDialog& m_dialog;
    QtDialogWidget* m_dialogWidget;
    // In the template's order, which is the tab order.
    std::vector<std::pair<int, QWidget*>> m_controls;
    bool m_modal = false;
};

// Pixels of a rectangle in dialog units for the dialog font: pure, for the layout and tests.
CRect DialogUnitsToPixels(const CRect& units, const QFont& dialogFont);
// The dialog font of a template: its face (the classic dialog faces become Liberation Sans) and size.
QFont DialogFont(const DialogTemplate& dialogTemplate);
