// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/Picture.h"
#include "platform/WindowConstants.h"

class CMenu;
class CWnd;
class CDialog;
class WindowHost;
struct DialogTemplate;

// The process-wide services of the windowing backend and the factory of window hosts.
// Exactly one is current at a time: the Qt backend in the application, a fake in tests.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    static WindowSystem* Current();
    // Installs the backend (none to remove it); the caller keeps ownership.
    static void SetCurrent(WindowSystem* system);

    virtual std::unique_ptr<WindowHost> CreateWindowHost(CWnd& window, CWnd* parent, DWORD style,
                                                         const CRect& rect) = 0;
    virtual std::unique_ptr<WindowHost> CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate,
                                                         CWnd* parent) = 0;

    // Shows the menu at a screen point and returns the chosen command id, 0 when none was chosen.
    virtual UINT TrackPopupMenu(const CMenu& menu, UINT flags, int x, int y, CWnd* owner) = 0;
    // Delivers the command to the owner's OnCommand after the current message has been handled.
    virtual void PostCommand(CWnd* owner, UINT id) = 0;

    virtual void SetCursor(HCURSOR cursor) = 0;
    // Non-zero while the key counts as held (VK_SHIFT, VK_CONTROL).
    virtual short GetAsyncKeyState(int virtualKey) const = 0;
    // Screen position of the pointer at the message being handled.
    virtual CPoint GetCurrentMessagePos() const = 0;
    virtual void ReleaseCapture() = 0;

    // The application's picture with that number, loaded once and kept; null when there is none.
    // Surfaces ask for it from every thread that paints.
    virtual std::shared_ptr<const Picture> LoadPicture(UINT pictureId) = 0;
    // Pixels per inch of the screen.
    virtual int GetScreenPixelsPerInch() const = 0;
    // The lines that one notch of the mouse wheel scrolls, as the desktop is set up.
    virtual int GetWheelScrollLines() const = 0;
};

// The free functions of the platform, on the current window system.
HCURSOR LoadCursor(HCURSOR systemCursor);
HCURSOR SetCursor(HCURSOR cursor);
short GetAsyncKeyState(int virtualKey);
void ReleaseCapture();
// The current window system's wheel lines per notch; 3, the usual setting, without one.
int GetWheelScrollLines();
