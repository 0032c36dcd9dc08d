// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window/QtWindowSystem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/CDialog.h"
#include "platform/CWnd.h"
#include "platform/qt/paint/QtPicture.h"
#include "platform/qt/window/QtAttachedHost.h"
#include "platform/qt/window/QtDialogHost.h"
#include "platform/qt/window/QtInput.h"
#include "platform/qt/window/QtPopupMenu.h"
#include "platform/qt/window/QtWindowHost.h"

namespace {
// Makes the hosts of windows and dialogs and answers what depends on the message being handled.
// Hosts are kept as plain pointers, and the capture, focus, message and last mouse hosts are too,
// so Unregister must run before a host is gone. A host opens a MessageScope around a call into its
// window; SetCursor, GetAsyncKeyState and GetCurrentMessagePos read what the scope stored and fall
// back to other state without it. Popup menus, posted commands and the picture cache are served
// here as well.
constexpr UINT kVkMenu = 0x12;
}

QtWindowSystem::QtWindowSystem() : m_previous(WindowSystem::Current()) { WindowSystem::SetCurrent(this); }

QtWindowSystem::~QtWindowSystem()
{
    // A system made current later stays current when this one is destroyed.
    if (WindowSystem::Current() == this)
        WindowSystem::SetCurrent(m_previous);
}

QtWindowSystem* QtWindowSystem::Instance() { return dynamic_cast<QtWindowSystem*>(WindowSystem::Current()); }

QWidget* QtWindowSystem::HostWidget(const CWnd& window)
{
    // A window without a host and one with a host of another kind both give null.
    auto* host = dynamic_cast<QtHostBase*>(window.GetHost());
    return host ? host->Widget() : nullptr;
}

bool QtWindowSystem::AttachToWidget(CWnd& window, QWidget* widget)
{
    // A window that already has a handle is refused, so its present host is not replaced.
    if (!widget || window.GetSafeHwnd())
        return false;
    window.AttachHost(std::make_unique<QtAttachedHost>(*this, window, widget));
    return true;
}

std::unique_ptr<WindowHost> QtWindowSystem::CreateWindowHost(CWnd& window, CWnd* parent, DWORD style,
                                                             const CRect& rect)
{
    // A parent without a Qt host also gives null, and the new window becomes a top-level one.
    return std::make_unique<QtWindowHost>(*this, window, parent ? HostWidget(*parent) : nullptr, style, rect);
}

std::unique_ptr<WindowHost> QtWindowSystem::CreateDialogHost(CDialog& dialog, const DialogTemplate& dialogTemplate,
                                                             CWnd* parent)
{
    return std::make_unique<QtDialogHost>(*this, dialog, dialogTemplate, parent ? HostWidget(*parent) : nullptr);
}

UINT QtWindowSystem::TrackPopupMenu(const CMenu& menu, UINT, int x, int y, CWnd* owner)
{
    QMenu popup(owner ? HostWidget(*owner) : nullptr);
    BuildQMenu(menu, popup);
    // Runs an event loop of its own until the menu closes, so other events are handled before this
    // returns.
    QAction* chosen = popup.exec(QPoint(x, y));
    // Closing the menu without a choice gives 0, so an item with id 0 could not be told apart from
    // that.
    return chosen ? chosen->data().toUInt() : 0;
}

void QtWindowSystem::PostCommand(CWnd* owner, UINT id)
{
    if (!owner)
        return;
    // The owner's widget goes with the owner's window, and Qt drops the call with it.
    QWidget* context = HostWidget(*owner);
    if (!context)
        return;
    // Even with a delay of 0 the command runs from the event loop, after the present handler has
    // returned.
    QTimer::singleShot(0, context, [owner, id] { owner->OnCommand(id); });
}

void QtWindowSystem::SetCursor(HCURSOR cursor)
{
    // The window handling a message comes first, then the one with the capture, then the one that
    // last had a message, so a call outside messages still finds a widget.
    QtHostBase* host = m_messageHost ? m_messageHost : m_capture ? m_capture : m_lastMouseHost;
    QWidget* widget = host ? host->Widget() : nullptr;
    if (!widget)
        return;
    Qt::CursorShape shape = CursorShapeFor(cursor);
    if (widget->cursor().shape() != shape)
        widget->setCursor(shape);
}

short QtWindowSystem::GetAsyncKeyState(int virtualKey) const
{
    Qt::KeyboardModifiers modifiers =
        m_messageModifiers ? *m_messageModifiers : QGuiApplication::queryKeyboardModifiers();
    // Other keys map to NoModifier and are reported as up, even while held.
    Qt::KeyboardModifier needed = virtualKey == static_cast<int>(VK_SHIFT)     ? Qt::ShiftModifier
                                  : virtualKey == static_cast<int>(VK_CONTROL) ? Qt::ControlModifier
                                  : virtualKey == static_cast<int>(kVkMenu)    ? Qt::AltModifier
                                                                               : Qt::NoModifier;
    // 0x8000 is the platform's bit for a key that is down; as a short it is negative, so a test
    // for less than 0 works too.
    return needed != Qt::NoModifier && (modifiers & needed) ? static_cast<short>(0x8000) : 0;
}

CPoint QtWindowSystem::GetCurrentMessagePos() const
{
    if (m_messagePoint)
        return *m_messagePoint;
    QPoint pointer = QCursor::pos();
    return CPoint(pointer.x(), pointer.y());
}

void QtWindowSystem::ReleaseCapture() { m_capture = nullptr; }

std::shared_ptr<const Picture> QtWindowSystem::LoadPicture(UINT pictureId)
{
    // Held during loading as well, so that two threads asking for the same new id do not both load
    // it.
    std::lock_guard lock(m_pictureLock);
    auto it = m_pictures.find(pictureId);
    if (it == m_pictures.end())
        it = m_pictures.emplace(pictureId, QtPicture::Load(pictureId, QStringLiteral(":/pictures/%1.svg").arg(pictureId))).first;
    return it->second;
}

int QtWindowSystem::GetScreenPixelsPerInch() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

int QtWindowSystem::GetWheelScrollLines() const { return QGuiApplication::styleHints()->wheelScrollLines(); }

void QtWindowSystem::Register(QtHostBase* host) { m_hosts.push_back(host); }

void QtWindowSystem::Unregister(QtHostBase* host)
{
    std::erase(m_hosts, host);
    // Pointers to the host are cleared wherever they are kept, so later cursor, capture and focus
    // queries do not reach a destroyed host.
    for (QtHostBase** kept : {&m_capture, &m_focus, &m_messageHost, &m_lastMouseHost})
        if (*kept == host)
            *kept = nullptr;
}

QtHostBase* QtWindowSystem::HostOfWidget(const QWidget* widget) const
{
    // Climbs from the widget through its parents to the nearest one with a host; a field inside a
    // dialog thus leads to the dialog's host.
    for (; widget; widget = widget->parentWidget()) {
        auto it = std::find_if(m_hosts.begin(), m_hosts.end(),
                               [widget](QtHostBase* host) { return host->Widget() == widget; });
        if (it != m_hosts.end())
            return *it;
    }
    return nullptr;
}

QtWindowSystem::MessageScope::MessageScope(QtHostBase* host, CPoint screenPoint,
                                           std::optional<Qt::KeyboardModifiers> modifiers)
    : m_system(QtWindowSystem::Instance())
{
    // Without a current QtWindowSystem the scope does nothing, and neither does its destructor.
    if (!m_system)
        return;
    // The outer message's values are kept in the scope itself, so a message delivered from within
    // another restores them when it ends.
    m_previousHost = m_system->m_messageHost;
    m_previousPoint = m_system->m_messagePoint;
    m_previousModifiers = m_system->m_messageModifiers;
    m_system->m_messageHost = host;
    m_system->m_messagePoint = screenPoint;
    m_system->m_messageModifiers = modifiers;
    // Not put back by the destructor: SetCursor uses it after the message has ended. Key and
    // scroll messages set it too.
    if (host)
        m_system->m_lastMouseHost = host;
}

QtWindowSystem::MessageScope::~MessageScope()
{
    if (!m_system)
        return;
    // The previous message's window may have gone meanwhile.
    bool previousAlive = std::find(m_system->m_hosts.begin(), m_system->m_hosts.end(), m_previousHost) !=
                         m_system->m_hosts.end();
    // The outermost scope has no previous host; null is not found in the list, and the message
    // host becomes null again.
    m_system->m_messageHost = previousAlive ? m_previousHost : nullptr;
    m_system->m_messagePoint = m_previousPoint;
    m_system->m_messageModifiers = m_previousModifiers;
}
