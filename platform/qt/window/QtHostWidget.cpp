// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtHostWidget.h"

#include "platform/qt/window/QtHostBase.h"

// An event the host reports as handled stops there; the others reach QWidget's own dispatch.
QtHostWidget::QtHostWidget(QtHostBase& host, QWidget* parent) : QWidget(parent), m_host(host) {}

bool QtHostWidget::event(QEvent* event) { return m_host.HandleEvent(event) || QWidget::event(event); }
