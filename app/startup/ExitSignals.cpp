// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/ExitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
// The write end of the receiving object's pipe: a signal handler can reach nothing else.
std::atomic<int> g_writeEnd{-1};
// Shares its indexes with kSignals: the constructor fills it and the destructor restores from it.
struct sigaction g_previous[kSignals.size()];

void OnSignal(int signal)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char number = static_cast<char>(signal);
    // A full pipe holds enough signals already.
    [[maybe_unused]] ssize_t written = ::write(g_writeEnd.load(), &number, 1);
    errno = saved;
}

}

ExitSignals::ExitSignals(QObject* parent) : QObject(parent)
{
    // Returning here leaves m_notifier null, which tells the destructor that this object installed
    // nothing. O_NONBLOCK keeps the handler from hanging on a full pipe and lets Read stop at an
    // empty one.
    if (g_writeEnd.load() != -1 || ::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers are installed, so that even the first signal finds the pipe.
    g_writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ExitSignals::Read);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

ExitSignals::~ExitSignals()
{
    if (!m_notifier)
        return;
    // Handlers go back before the pipe closes, or a late signal would write to a closed
    // descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_writeEnd = -1;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void ExitSignals::Read()
{
    char number = 0;
    while (::read(m_pipe[0], &number, 1) == 1)
        emit Received(number);
}
