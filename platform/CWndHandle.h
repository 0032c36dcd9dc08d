// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/CWnd.h"

// A window kept beyond the call that named it (a dialog's parent, the canvas it repaints): it
// reads as none once that window object is destroyed, so that nothing uses a window that is gone.
class CWndHandle {
public:
    CWndHandle() = default;
    explicit CWndHandle(CWnd* window) : m_window(window)
    {
        if (window)
            m_lifetime = window->GetLifetime();
    }

    // None when no window was given or it has been destroyed since.
    CWnd* Get() const { return m_lifetime.expired() ? nullptr : m_window; }

private:
    CWnd* m_window = nullptr;
    std::weak_ptr<const void> m_lifetime;
};
