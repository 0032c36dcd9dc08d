// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/InstanceChannel.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Marks a hand-over, so that a stray connection is told apart from one of ours.
constexpr quint32 kMagic = 0x54574b31;  // "TWK1"
// A hand-over of more than this is no list of maps a person typed.
constexpr qint64 kMaxMessage = qint64{1} << 20;
constexpr char kTaken = 'k';

// The peer of a connected local socket runs as this program's user.
bool PeerIsThisUser(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

QString DisplayName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = QStringLiteral("none");
    // Only characters that are safe in a file name.
    for (QChar& c : display)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-')
            c = u'_';
    return display;
}

}

QString InstanceChannel::DefaultPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("tarnwick-%1-%2.socket").arg(getuid()).arg(DisplayName()));
}

InstanceChannel::Outcome InstanceChannel::HandOver(const QString& path, const QStringList& files, int timeoutMs)
{
    // A socket that another user made where ours would be is not ours to talk to.
    const QFileInfo info(path);
    if (!info.exists() || info.ownerId() != getuid())
        return {};
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs) || !PeerIsThisUser(socket))
        return {};
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << files;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return {};
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs))
            return {};
    char answer = 0;
    if (!socket.getChar(&answer) || answer != kTaken)
        return {};
    // Taken: from here the files are the running program's, whatever becomes of it. Its message
    // boxes may stay open for as long as the user leaves them.
    Outcome outcome{.taken = true, .notOpened = files};
    QDataStream in(&socket);
    in.setVersion(QDataStream::Qt_6_0);
    for (;;) {
        in.startTransaction();
        QStringList notOpened;
        in >> notOpened;
        if (in.commitTransaction()) {
            outcome.notOpened = notOpened;
            return outcome;
        }
        if (!socket.waitForReadyRead(-1))
            return outcome;  // it ended before it answered
    }
}

InstanceChannel::InstanceChannel(Receiver receiver, QObject* parent) : QObject(parent), m_receiver(std::move(receiver))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceChannel::Accept);
}

bool InstanceChannel::Listen(const QString& path)
{
    if (m_server.listen(path))
        return true;
    // Nobody answered there when this program started, so the socket is a leftover.
    if (m_server.serverError() != QAbstractSocket::AddressInUseError || !QLocalServer::removeServer(path))
        return false;
    return m_server.listen(path);
}

void InstanceChannel::Accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    }
}

void InstanceChannel::Read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > kMaxMessage) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_0);
    in.startTransaction();
    quint32 magic = 0;
    QStringList files;
    in >> magic >> files;
    if (!in.commitTransaction())
        return;  // the rest of the message is still on its way
    if (magic != kMagic) {
        socket->abort();
        return;
    }
    // The opening may show message boxes, whose own event loops would deliver the socket's
    // signals (and its deletion) while it is in use: from here the socket hears nothing and lives
    // until the answer is sent, and the opening starts once this handler has returned.
    socket->disconnect();
    socket->putChar(kTaken);
    socket->flush();
    QTimer::singleShot(0, this, [this, socket, files] { Open(socket, files); });
}

void InstanceChannel::Open(QLocalSocket* socket, const QStringList& files)
{
    const QStringList notOpened = m_receiver(files);
    if (socket->state() == QLocalSocket::ConnectedState) {
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << notOpened;
        socket->write(message);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromServer();
    }
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
}
