// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/CMenu.h"
#include "platform/WindowSystem.h"

class FakeWindowHost;

// The window system of the headless tests. Constructing it makes it the current window
// system; destroying it puts back the one that was current before. Declare it before the
// windows it hosts, so that it outlives them.
class FakeWindowSystem : public WindowSystem {
public:
    // A popup menu as it was shown.
    struct Popup {
        CMenu menu;
        UINT flags = 0;
        CPoint point;  // screen
        CWnd* owner = nullptr;
    };

    FakeWindowSystem();
    ~FakeWindowSystem() override;
    FakeWindowSystem(const FakeWindowSystem&) = delete;
    FakeWindowSystem& operator=(const FakeWindowSystem&) = delete;

    std::unique_ptr<WindowHost> CreateWindowHost(CWnd& window, CWnd* parent, DWORD style,
                                                 const CRect& rect) override;
    std::unique_ptr<WindowHost> CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate,
                                                 CWnd* parent) override;

    // Popup menus. The next popup returns the chosen id as a click on that item would: an item
    // that is missing, greyed or disabled cannot be clicked, and the popup then returns 0.
    // The choice holds for one popup; without one the popup is dismissed (0).
    UINT TrackPopupMenu(const CMenu& menu, UINT flags, int x, int y, CWnd* owner) override;
    void ChoosePopupItem(UINT id) { m_popupChoice = id; }
    int PopupCount() const { return m_popupCount; }
    // The last popup shown; null before the first.
    const Popup* LastPopup() const { return m_lastPopup.get(); }

    // Commands posted from popups wait until the test delivers them (the message loop's turn).
    void PostCommand(CWnd* owner, UINT id) override;
    // Calls owner->OnCommand(id) for each waiting command, in order; returns how many.
    int DeliverPostedCommands();
    const std::vector<std::pair<CWnd*, UINT>>& PostedCommands() const { return m_posted; }

    void SetCursor(HCURSOR cursor) override;
    // The cursor last set (0 before any), and how many times one was set.
    HCURSOR CurrentCursor() const { return m_cursor; }
    int CursorSetCount() const { return m_cursorSetCount; }

    // Keys held: GetAsyncKeyState returns a non-zero value (0x8000) for them.
    short GetAsyncKeyState(int virtualKey) const override;
    void SetKeyDown(int virtualKey, bool down);

    // The screen point of the message being handled; FakeWindowHost's input helpers set it.
    CPoint GetCurrentMessagePos() const override { return m_messagePos; }
    void SetCurrentMessagePos(CPoint screenPoint) { m_messagePos = screenPoint; }

    // Capture: the host that has it (null when none), and how many ReleaseCapture calls came.
    void ReleaseCapture() override;
    FakeWindowHost* CaptureHost() const { return m_capture; }
    CWnd* CaptureWindow() const;
    int ReleaseCaptureCount() const { return m_releaseCaptureCount; }

    // Focus: the host that has it (null when none).
    FakeWindowHost* FocusHost() const { return m_focus; }
    CWnd* FocusWindow() const;

    // Pictures: only declared ids exist (none by default), each one shared Picture that knows
    // only its number; LoadCount counts the calls for an id.
    std::shared_ptr<const Picture> LoadPicture(UINT pictureId) override;
    void AddPicture(UINT pictureId);
    int LoadCount(UINT pictureId) const;

    int GetScreenPixelsPerInch() const override { return m_pixelsPerInch; }
    void SetScreenPixelsPerInch(int pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }
    // 3 lines a wheel notch unless set.
    int GetWheelScrollLines() const override { return m_wheelScrollLines; }
    void SetWheelScrollLines(int lines) { m_wheelScrollLines = lines; }

    // Modal dialogs: RunModal shows the dialog and calls the handler (when set), which may act
    // as the user (type into controls, ClickOK); it returns the result of EndDialog when the
    // dialog was ended, else the preset result (IDCANCEL unless set).
    void SetModalHandler(std::function<void(FakeWindowHost&)> handler) { m_modalHandler = std::move(handler); }
    void SetModalResult(int result) { m_modalResult = result; }

    // Hosts alive, in order of creation.
    const std::vector<FakeWindowHost*>& Hosts() const { return m_hosts; }
    std::vector<FakeWindowHost*> DialogHosts() const;
    // The host of the window; null when it has none or it is not a fake host.
    static FakeWindowHost* HostOf(const CWnd& window);

private:
    friend class FakeWindowHost;
    void Register(FakeWindowHost* host);
    void Unregister(FakeWindowHost* host);
    void Capture(FakeWindowHost* host) { m_capture = host; }
    void MoveFocus(FakeWindowHost* host);
    int RunModal(FakeWindowHost& host);

    WindowSystem* m_previous;
    std::vector<FakeWindowHost*> m_hosts;
    UINT m_popupChoice = 0;
    int m_popupCount = 0;
    std::unique_ptr<Popup> m_lastPopup;
    std::vector<std::pair<CWnd*, UINT>> m_posted;
    HCURSOR m_cursor = 0;
    int m_cursorSetCount = 0;
    std::set<int> m_keysDown;
    CPoint m_messagePos;
    FakeWindowHost* m_capture = nullptr;
    int m_releaseCaptureCount = 0;
    FakeWindowHost* m_focus = nullptr;
    std::map<UINT, std::shared_ptr<const Picture>> m_pictures;
    std::map<UINT, int> m_loadCounts;
    int m_pixelsPerInch = 96;
    int m_wheelScrollLines = 3;
    std::function<void(FakeWindowHost&)> m_modalHandler;
    int m_modalResult = IDCANCEL;
};
