// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether Caps Lock, Num Lock and Scroll Lock are on, for the status bar's indicators. Qt does
// not tell; on X11 the keyboard extension does. Elsewhere they read as off.
class KeyLockState {
public:
    enum class Lock { Caps, Num, Scroll };
    static bool IsOn(Lock lock);
};
