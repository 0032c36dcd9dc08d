// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeyLockState.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

bool KeyLockState::IsOn(Lock lock)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    unsigned int state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    // The indicators in the order the X server's default keyboard map numbers them.
    switch (lock) {
    case Lock::Caps: return (state & 0x1) != 0;
    case Lock::Num: return (state & 0x2) != 0;
    case Lock::Scroll: return (state & 0x4) != 0;
    }
    return false;
}
