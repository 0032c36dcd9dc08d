// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowSystem.h"

namespace {
// Passes the platform's free functions on to the installed backend, with a fixed fallback or no
// action while there is none.
WindowSystem* g_current = nullptr;
// Remembered here because the backend's SetCursor returns nothing, while the free SetCursor must
// return the previous cursor.
HCURSOR g_cursor = 0;
}

WindowSystem* WindowSystem::Current() { return g_current; }

void WindowSystem::SetCurrent(WindowSystem* system) { g_current = system; }

HCURSOR LoadCursor(HCURSOR systemCursor) { return systemCursor; }

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    if (g_current)
        g_current->SetCursor(cursor);
    return old;
}

short GetAsyncKeyState(int virtualKey) { return g_current ? g_current->GetAsyncKeyState(virtualKey) : 0; }

void ReleaseCapture()
{
    if (g_current)
        g_current->ReleaseCapture();
}

int GetWheelScrollLines() { return g_current ? g_current->GetWheelScrollLines() : 3; }
