// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CPaintDC.h"

#include "platform/CWnd.h"
#include "platform/WindowHost.h"

// Ties a paint to a scope: the constructor has the host begin it, the destructor ends it if a
// surface was given.
CPaintDC::CPaintDC(CWnd* window)
    : m_window(window), m_dc(window->GetHost() ? window->GetHost()->BeginPaint() : nullptr)
{
}

CPaintDC::~CPaintDC()
{
    if (m_dc)
        m_window->GetHost()->EndPaint(m_dc);
}
