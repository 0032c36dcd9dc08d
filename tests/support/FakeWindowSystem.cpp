// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakeWindowSystem.h"

#include <algorithm>

#include "platform/CDialog.h"
#include "platform/CWnd.h"
#include "tests/support/FakeWindowHost.h"

namespace {
// Whether a click on the item with that command id would choose it.
bool CanChoose(const CMenu& menu, UINT id)
{
    // A state of -1 means the menu has no such item. Other state bits, such as a check mark, do
    // not prevent choosing it.
    UINT state = menu.GetMenuState(id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP));
}
}

// The previous system is saved before this one takes over, so nested instances unwind in reverse
// order.
FakeWindowSystem::FakeWindowSystem() : m_previous(WindowSystem::Current()) { WindowSystem::SetCurrent(this); }

FakeWindowSystem::~FakeWindowSystem()
{
    // If another system has become current since, it is left in place.
    if (WindowSystem::Current() == this)
        WindowSystem::SetCurrent(m_previous);
}

std::unique_ptr<WindowHost> FakeWindowSystem::CreateWindowHost(CWnd& window, CWnd* parent, DWORD style,
                                                               const CRect& rect)
{
    return std::make_unique<FakeWindowHost>(*this, window, parent, style, rect);
}

std::unique_ptr<WindowHost> FakeWindowSystem::CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate,
                                                               CWnd* parent)
{
    return std::make_unique<FakeWindowHost>(*this, dialog, dialogTemplate, parent);
}

UINT FakeWindowSystem::TrackPopupMenu(const CMenu& menu, UINT flags, int x, int y, CWnd* owner)
{
    ++m_popupCount;
    // Replaces the earlier record, so a pointer from LastPopup() is valid only until the next
    // popup.
    m_lastPopup = std::make_unique<Popup>(Popup{menu, flags, CPoint(x, y), owner});
    UINT choice = m_popupChoice;
    // Cleared before the choice is tested, so one that is refused is used up as well and cannot
    // leak into a later popup.
    m_popupChoice = 0;
    return choice != 0 && CanChoose(menu, choice) ? choice : 0;
}

// Only the pointer is kept, so the owner must live until the command is delivered.
void FakeWindowSystem::PostCommand(CWnd* owner, UINT id) { m_posted.emplace_back(owner, id); }

int FakeWindowSystem::DeliverPostedCommands()
{
    int delivered = 0;
    // A command may post further ones; those wait for the next turn.
    std::vector<std::pair<CWnd*, UINT>> waiting;
    waiting.swap(m_posted);
    for (auto [owner, id] : waiting) {
        owner->OnCommand(id);
        ++delivered;
    }
    return delivered;
}

void FakeWindowSystem::SetCursor(HCURSOR cursor)
{
    m_cursor = cursor;
    // Counts every call, even one that sets the same cursor again.
    ++m_cursorSetCount;
}

short FakeWindowSystem::GetAsyncKeyState(int virtualKey) const
{
    // As a short, 0x8000 is negative, so callers may test either the sign or the high bit.
    return m_keysDown.count(virtualKey) ? static_cast<short>(0x8000) : 0;
}

void FakeWindowSystem::SetKeyDown(int virtualKey, bool down)
{
    if (down)
        m_keysDown.insert(virtualKey);
    else
        m_keysDown.erase(virtualKey);
}

void FakeWindowSystem::ReleaseCapture()
{
    m_capture = nullptr;
    // Counted even when no host had the capture; no window is notified.
    ++m_releaseCaptureCount;
}

CWnd* FakeWindowSystem::CaptureWindow() const { return m_capture ? &m_capture->Window() : nullptr; }

CWnd* FakeWindowSystem::FocusWindow() const { return m_focus ? &m_focus->Window() : nullptr; }

std::shared_ptr<const Picture> FakeWindowSystem::LoadPicture(UINT pictureId)
{
    // Counted before the lookup, so requests for undeclared pictures show up in LoadCount too.
    ++m_loadCounts[pictureId];
    auto it = m_pictures.find(pictureId);
    return it == m_pictures.end() ? nullptr : it->second;
}

// Declaring an id again makes a new Picture; holders of the earlier one keep it.
void FakeWindowSystem::AddPicture(UINT pictureId) { m_pictures[pictureId] = std::make_shared<Picture>(pictureId); }

int FakeWindowSystem::LoadCount(UINT pictureId) const
{
    auto it = m_loadCounts.find(pictureId);
    return it == m_loadCounts.end() ? 0 : it->second;
}

std::vector<FakeWindowHost*> FakeWindowSystem::DialogHosts() const
{
    std::vector<FakeWindowHost*> dialogs;
    for (FakeWindowHost* host : m_hosts)
        if (host->IsDialog())
            dialogs.push_back(host);
    return dialogs;
}

FakeWindowHost* FakeWindowSystem::HostOf(const CWnd& window) { return dynamic_cast<FakeWindowHost*>(window.GetHost()); }

void FakeWindowSystem::Register(FakeWindowHost* host) { m_hosts.push_back(host); }

void FakeWindowSystem::Unregister(FakeWindowHost* host)
{
    // Runs from the host's destructor, so the pointers are just dropped and the dying window gets
    // no OnKillFocus.
    std::erase(m_hosts, host);
    if (m_capture == host)
        m_capture = nullptr;
    if (m_focus == host)
        m_focus = nullptr;
}

void FakeWindowSystem::MoveFocus(FakeWindowHost* host)
{
    FakeWindowHost* old = m_focus;
    // Focusing the same host again sends no notifications.
    if (old == host)
        return;
    // Changed before the handlers run, so both already see the new owner in FocusHost(). The old
    // window is told first, then the new one, each receiving the other; the first focus passes
    // null as the old window.
    m_focus = host;
    if (old)
        old->Window().OnKillFocus(&host->Window());
    host->Window().OnSetFocus(old ? &old->Window() : nullptr);
}

int FakeWindowSystem::RunModal(FakeWindowHost& host)
{
    if (m_modalHandler)
        m_modalHandler(host);
    // Without a handler nothing here ends the dialog, so the preset result is returned. With one,
    // the dialog has run its course by now, as the handler is called synchronously.
    return host.IsDialogEnded() ? host.DialogResult() : m_modalResult;
}
