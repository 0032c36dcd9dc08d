// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtDialogWidget.h"

#include "platform/qt/window/QtDialogHost.h"

// Redirects accept and reject to the host instead of closing; Finish is what closes, through
// QDialog::done.
QtDialogWidget::QtDialogWidget(QtDialogHost& host, QWidget* parent) : QDialog(parent), m_host(host) {}

void QtDialogWidget::accept() { m_host.OnAccept(); }

void QtDialogWidget::reject() { m_host.OnReject(); }
