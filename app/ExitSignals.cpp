/*
 * Brings SIGTERM, SIGHUP and SIGINT into the Qt event loop. The handler writes the signal's number
 * as one byte to a pipe, and a notifier on the read end calls Read, which emits Received outside
 * the handler. The pipe and the previous handlers are shared by the whole process, so one object
 * at a time can use them.
 */
#include "app/ExitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
// One pipe for the process: a signal handler can reach nothing else.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[kSignals.size()];

void OnSignal(int signal)
{
    const int saved = errno;
    const char number = static_cast<char>(signal);
    // A full pipe holds enough signals already.
    [[maybe_unused]] ssize_t written = ::write(g_pipe[1], &number, 1);
    // The interrupted code may be about to read errno, which write can change.
    errno = saved;
}

}

ExitSignals::ExitSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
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
    // The old handlers return before the pipe closes, so OnSignal does not write to a closed
    // descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void ExitSignals::Read()
{
    char number = 0;
    // The pipe does not block, so the loop ends once it is empty.
    while (::read(g_pipe[0], &number, 1) == 1)
        emit Received(number);
}
