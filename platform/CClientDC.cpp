// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CClientDC.h"

#include "platform/CWnd.h"
#include "platform/WindowHost.h"

CClientDC::CClientDC(CWnd* window)
    : m_window(window), m_dc(window->GetHost() ? window->GetHost()->GetClientDC() : nullptr)
{
}

CClientDC::~CClientDC()
{
    // The surface goes back through the window's host, so window and host must outlive this
    // object.
    if (m_dc)
        m_window->GetHost()->ReleaseClientDC(m_dc);
}
