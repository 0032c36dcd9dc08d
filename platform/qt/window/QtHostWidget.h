// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QtHostBase;

// A widget that hands every event to its host first (QtHostBase::HandleEvent).
class QtHostWidget : public QWidget {
public:
    QtHostWidget(QtHostBase& host, QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    QtHostBase& m_host;
};
