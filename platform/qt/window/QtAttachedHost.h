// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/qt/window/QtEventRelay.h"
#include "platform/qt/window/QtHostBase.h"

// The host of a window on a widget the application made (QtWindowSystem::AttachToWidget):
// the window hears of the widget's size (OnSize) and focus; the widget keeps painting itself
// and its own mouse and keys.
class QtAttachedHost : public QtHostBase {
public:
    QtAttachedHost(QtWindowSystem& system, CWnd& window, QWidget* widget);
    ~QtAttachedHost() override;

    void OnAttached() override;
    bool HandleEvent(QEvent* event) override;

private:
    void DeliverSize();

    std::unique_ptr<QtEventRelay> m_relay;
};
