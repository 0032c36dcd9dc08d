// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/WindowSystem.h"

class QWidget;
class QtHostBase;

// The window system of the application, on Qt Widgets. Make one after the QApplication and
// before any window: constructing it makes it the current window system, destroying it puts
// back the one that was current before.
//
// Windows made with CWnd::Create get a widget of their own (QtWindowHost): a child widget of
// the parent window's widget, or a top-level one without a parent. Dialogs get a QDialog made
// from their dialog resource (QtDialogHost). The application's own widgets join in with
// AttachToWidget, so that they can parent windows made with CWnd::Create.
class QtWindowSystem : public WindowSystem {
public:
    QtWindowSystem();
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    // The current window system when it is a QtWindowSystem.
    static QtWindowSystem* Instance();

    // The widget of the window's host: its own widget, its dialog, or the widget it was attached
    // to; null when the window has no Qt host. Use it to put a window into a layout.
    static QWidget* HostWidget(const CWnd& window);
    // Gives the window a host on an existing widget that the caller keeps owning (the window
    // must not outlive it). The window then receives OnSize when the widget is resized, can
    // parent windows made with CWnd::Create, and uses the widget's focus, visibility, timers and
    // title; the widget paints itself and keeps its own mouse and keys.
    bool AttachToWidget(CWnd& window, QWidget* widget);

    std::unique_ptr<WindowHost> CreateWindowHost(CWnd& window, CWnd* parent, DWORD style,
                                                 const CRect& rect) override;
    std::unique_ptr<WindowHost> CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate,
                                                 CWnd* parent) override;

    // Shows a QMenu built from the menu at the screen point and waits for the user's choice.
    UINT TrackPopupMenu(const CMenu& menu, UINT flags, int x, int y, CWnd* owner) override;
    // Queued to the event loop; dropped when the owner's window is gone by then.
    void PostCommand(CWnd* owner, UINT id) override;

    // Sets the cursor of the window whose message is being handled (or that has the capture).
    void SetCursor(HCURSOR cursor) override;
    // Shift, Ctrl and Alt: as the message being handled had them, otherwise as they are now.
    short GetAsyncKeyState(int virtualKey) const override;
    // The screen point of the message being handled; the pointer's position outside messages.
    CPoint GetCurrentMessagePos() const override;
    void ReleaseCapture() override;

    // ":/pictures/<id>.svg" from the application's Qt resources, a QtPicture; loaded once per id
    // (a missing one is remembered as missing too).
    std::shared_ptr<const Picture> LoadPicture(UINT pictureId) override;
    // Logical pixels per inch of the primary screen (96 without one).
    int GetScreenPixelsPerInch() const override;
    // The desktop's setting, as QApplication::wheelScrollLines gives it.
    int GetWheelScrollLines() const override;

    // While a host delivers a message to its window: the message's window, screen point and
    // modifier keys (none for a message without them, such as a timer's). Scopes nest.
    class MessageScope {
    public:
        MessageScope(QtHostBase* host, CPoint screenPoint, std::optional<Qt::KeyboardModifiers> modifiers);
        ~MessageScope();
        MessageScope(const MessageScope&) = delete;
        MessageScope& operator=(const MessageScope&) = delete;

    private:
        QtWindowSystem* m_system;
        QtHostBase* m_previousHost = nullptr;
        std::optional<CPoint> m_previousPoint;
        std::optional<Qt::KeyboardModifiers> m_previousModifiers;
    };

    // Hosts register so that focus changes and cursors find their windows.
    void Register(QtHostBase* host);
    void Unregister(QtHostBase* host);
    QtHostBase* HostOfWidget(const QWidget* widget) const;
    void SetCaptureHost(QtHostBase* host) { m_capture = host; }
    QtHostBase* CaptureHost() const { return m_capture; }
    // The host that last received the keyboard focus and still exists.
    QtHostBase* FocusHost() const { return m_focus; }
    void SetFocusHost(QtHostBase* host) { m_focus = host; }

private:
    WindowSystem* m_previous;
    std::vector<QtHostBase*> m_hosts;
    QtHostBase* m_capture = nullptr;
    QtHostBase* m_focus = nullptr;
    QtHostBase* m_messageHost = nullptr;
    QtHostBase* m_lastMouseHost = nullptr;
    std::optional<CPoint> m_messagePoint;
    std::optional<Qt::KeyboardModifiers> m_messageModifiers;
    // Pictures are also loaded by the threads that paint the tiles of an exported picture.
    std::mutex m_pictureLock;
    std::map<UINT, std::shared_ptr<const Picture>> m_pictures;
};
