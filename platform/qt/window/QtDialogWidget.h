// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QtDialogHost;

// The QDialog of a dialog window: Enter on the default button, Escape and the close box go to
// the dialog's OnOK and OnCancel, which decide whether it closes.
class QtDialogWidget : public QDialog {
public:
    QtDialogWidget(QtDialogHost& host, QWidget* parent);

    void accept() override;
    void reject() override;
    // Closes with the result, as QDialog does.
    void Finish(int result) { QDialog::done(result); }

private:
    QtDialogHost& m_host;
};
