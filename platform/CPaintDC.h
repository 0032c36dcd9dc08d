// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CDC;
class CWnd;

// The surface of a paint in progress: begins painting the window, ends it when it goes.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // Null when the window has no host.
    CDC* GetDC() const { return m_dc; }

private:
    CWnd* m_window;
    CDC* m_dc;
};
