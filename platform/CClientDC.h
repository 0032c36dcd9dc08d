// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CDC;
class CWnd;

// A surface on the window's client area outside painting (the selection rectangle).
class CClientDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC();
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

    // Null when the window has no host.
    CDC* GetDC() const { return m_dc; }

private:
    CWnd* m_window;
    CDC* m_dc;
};
