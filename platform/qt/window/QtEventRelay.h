// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QtHostBase;

// Hands the events of a widget the host does not own to the host (an event filter).
class QtEventRelay : public QObject {
public:
    explicit QtEventRelay(QtHostBase& host) : m_host(host) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtHostBase& m_host;
};
