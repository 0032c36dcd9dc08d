// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalSocket;

// The line by which a second start of Tarnwick hands its maps to the one already running for the
// same user on the same display, so that they open in the window the user already has. The
// channel is a local socket that only its user can reach; both ends check that the other end is
// that user before a file name crosses.
class InstanceChannel : public QObject {
public:
    // Opens the files handed over; the ones that did not open. It may run dialogs of its own.
    using Receiver = std::function<QStringList(const QStringList& files)>;

    // What the listening program did with a hand-over.
    struct Outcome {
        bool taken = false;  // false: nobody took the files, this program is to open them itself
        QStringList notOpened;
    };

    // The socket of this user's Tarnwick on this process's display, in the user's runtime folder.
    static QString DefaultPath();
    // Hands the files (absolute paths) to the Tarnwick listening at the path and waits until it
    // has tried to open them, however long its dialogs stay open. Not taken when none listens
    // there or it does not answer in time. Blocks; needs no running event loop, so that it can be
    // asked before any window exists.
    static Outcome HandOver(const QString& path, const QStringList& files, int timeoutMs = 5000);

    explicit InstanceChannel(Receiver receiver, QObject* parent = nullptr);
    // Listens at the path, taking over a socket left by a Tarnwick that is gone; false when that
    // cannot be done (the program then runs without the channel).
    bool Listen(const QString& path);

private:
    void Accept();
    void Read(QLocalSocket* socket);
    void Open(QLocalSocket* socket, const QStringList& files);

    Receiver m_receiver;
    QLocalServer m_server;
};
