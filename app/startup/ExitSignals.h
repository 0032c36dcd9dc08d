// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT as a Qt signal on the main thread. The handler itself only writes
// the signal's number into a pipe (nothing else is safe inside a signal handler); a socket
// notifier reads it in the event loop, where the program can save what it must and end.
// The previous handlers come back when the object goes. Only the first of several objects alive at
// once (tests run several applications in one process) receives the signals.
class ExitSignals : public QObject {
    Q_OBJECT
public:
    explicit ExitSignals(QObject* parent = nullptr);
    ~ExitSignals() override;

signals:
    void Received(int signal);

private:
    void Read();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
