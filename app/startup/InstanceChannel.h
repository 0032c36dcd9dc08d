// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The line by which a second start of Tarnwick hands its maps to the one already running for the
// same user on the same display, so that they open in the window the user already has. The
// channel is a local socket that only its user can reach; both ends check that the other end is
// that user before a file name crosses.
class InstanceChannel : public QObject {
public:
    using Receiver = std::function<void(const QStringList& files)>;

    // The socket of this user's Tarnwick on this process's display, in the user's runtime folder.
    static QString DefaultPath();
    // Hands the files (absolute paths) to the Tarnwick listening at the path; true once it has
    // taken them, false when none listens there or it does not answer in time. Blocks; needs no
    // running event loop, so that it can be asked before any window exists.
    static bool HandOver(const QString& path, const QStringList& files, int timeoutMs = 5000);

    explicit InstanceChannel(Receiver receiver, QObject* parent = nullptr);
    // Listens at the path, taking over a socket left by a Tarnwick that is gone; false when that
    // cannot be done (the program then runs without the channel).
    bool Listen(const QString& path);

private:
    void Accept();

    Receiver m_receiver;
    QLocalServer m_server;
};
