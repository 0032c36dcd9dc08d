// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/import/NetnsLab.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QStandardPaths>

#include <stdexcept>
#include <thread>

namespace {

// Runs a program and waits; its output, or what went wrong.
bool RunProgram(const QString& program, const QStringList& arguments, int seconds, std::string& output)
{
    QProcess process;
    process.start(program, arguments);
    // Each of the two waits may take the full time, so a call can last up to twice the seconds
    // given.
    const bool finished = process.waitForStarted(seconds * 1000) && process.waitForFinished(seconds * 1000);
    if (!finished) {
        process.kill();
        // Waits for the killed program to end, so that the QProcess is not destroyed while it
        // still runs.
        process.waitForFinished(5000);
        output = (program + " " + arguments.join(' ')).toStdString() + ": did not finish in time";
        return false;
    }
    output = process.readAllStandardOutput().toStdString();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    output = (program + " " + arguments.join(' ')).toStdString() + ": " + process.readAllStandardError().toStdString();
    return false;
}

// Runs ip in the test's own namespace and throws on failure; Run does the same for a command
// inside one of the lab's namespaces.
void Ip(const QStringList& arguments)
{
    std::string output;
    if (!RunProgram(QStringLiteral("ip"), arguments, 30, output))
        throw std::runtime_error(output);
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// The process id keeps the names of test programs running at the same time apart. Linux allows 15
// characters for an interface name: "tw" and a seven-digit id use 9, which leaves 6 for the short
// name given to Cable.
NetnsLab::NetnsLab() : m_prefix("tw" + std::to_string(::getpid()))
{
}

NetnsLab::~NetnsLab()
{
    // Programs and sockets go before the namespaces, because a process or an open socket inside a
    // namespace keeps it alive after its name is deleted. Failures are ignored throughout, since a
    // destructor must not throw.
    for (const auto& program : m_programs) {
        program->terminate();
        if (!program->waitForFinished(10000)) {
            program->kill();
            program->waitForFinished(5000);
        }
    }
    for (int socket : m_sockets)
        ::close(socket);
    // Deleting a namespace deletes the veth ends inside it, and with them their peers.
    for (const std::string& ns : m_namespaces) {
        std::string ignored;
        RunProgram(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), Q(ns)}, 30, ignored);
    }
    // Catches a pair left in the test's own namespace when Cable failed before moving it. For the
    // others the deletion finds nothing, which does no harm.
    for (const std::string& end : m_cables) {
        std::string ignored;
        RunProgram(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("del"), Q(end)}, 30, ignored);
    }
}

// Returns the reason why no lab can be built, or an empty string when one can.
std::string NetnsLab::Unavailable()
{
    if (::geteuid() != 0)
        return "making network namespaces needs root";
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        return "ip (iproute2) is not installed";
    const QString probe = QStringLiteral("tw%1probe").arg(::getpid());
    std::string output;
    // Being root is not enough in some containers, so a namespace is really made, then removed
    // again.
    if (!RunProgram(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("add"), probe}, 30, output))
        return "this machine cannot make network namespaces: " + output;
    RunProgram(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), probe}, 30, output);
    return {};
}

std::string NetnsLab::Name(const std::string& shortName) const
{
    return m_prefix + shortName;
}

void NetnsLab::AddNamespace(const std::string& ns)
{
    Ip({QStringLiteral("netns"), QStringLiteral("add"), Q(Name(ns))});
    // Noted as soon as it exists, so the destructor removes it even if the next command throws.
    m_namespaces.push_back(Name(ns));
    // The loopback interface of a new namespace starts down.
    Run(ns, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
             QStringLiteral("up")});
}

void NetnsLab::Cable(const std::string& ns1, const std::string& end1, const std::string& address1,
                     const std::string& ns2, const std::string& end2, const std::string& address2)
{
    Ip({QStringLiteral("link"), QStringLiteral("add"), Q(Name(end1)), QStringLiteral("type"), QStringLiteral("veth"),
        QStringLiteral("peer"), QStringLiteral("name"), Q(Name(end2))});
    // One end is enough, since deleting it deletes its peer.
    m_cables.push_back(Name(end1));
    for (const auto& [ns, end, address] : {std::tuple(ns1, end1, address1), std::tuple(ns2, end2, address2)}) {
        Ip({QStringLiteral("link"), QStringLiteral("set"), Q(Name(end)), QStringLiteral("netns"), Q(Name(ns))});
        Run(ns, {QStringLiteral("ip"), QStringLiteral("addr"), QStringLiteral("add"), Q(address), QStringLiteral("dev"),
                 Q(Name(end))});
        Run(ns, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"), Q(Name(end)), QStringLiteral("up")});
    }
}

std::string NetnsLab::Run(const std::string& ns, const QStringList& arguments, int seconds)
{
    std::string output;
    if (!RunProgram(QStringLiteral("ip"), QStringList{QStringLiteral("netns"), QStringLiteral("exec"), Q(Name(ns))} + arguments,
                    seconds, output))
        throw std::runtime_error(output);
    return output;
}

void NetnsLab::Start(const std::string& ns, const QStringList& arguments)
{
    // Stored before it is started, so the destructor stops it whatever happens next.
    auto& program = m_programs.emplace_back(std::make_unique<QProcess>());
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Output is discarded, while errors go to the test's own error stream.
    program->setStandardOutputFile(QProcess::nullDevice());
    program->start(QStringLiteral("ip"), QStringList{QStringLiteral("netns"), QStringLiteral("exec"), Q(Name(ns))} + arguments);
    // This only tells that ip has started; the program it runs may not be ready yet.
    if (!program->waitForStarted(30000))
        throw std::runtime_error("cannot start " + arguments.join(' ').toStdString());
}

void NetnsLab::Listen(const std::string& ns, const std::string& address, int port)
{
    // A thread of its own enters the namespace: the socket stays in it after the thread ends.
    int listening = -1;
    std::string error;
    // setns changes the namespace of the calling thread alone, so the test's thread stays where it
    // was. Errors are passed out as text, because an exception leaving the thread would end the
    // whole program. The join makes both captured variables ready to read.
    std::thread([&] {
        const int nsFile = ::open(("/run/netns/" + Name(ns)).c_str(), O_RDONLY | O_CLOEXEC);
        if (nsFile < 0 || ::setns(nsFile, CLONE_NEWNET) != 0) {
            error = "cannot enter namespace " + Name(ns);
        } else {
            listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in where{};
            where.sin_family = AF_INET;
            where.sin_port = htons(static_cast<uint16_t>(port));
            ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
            if (::bind(listening, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(listening, 8) != 0)
                error = "cannot listen on " + address + ":" + std::to_string(port);
        }
        if (nsFile >= 0)
            ::close(nsFile);
    }).join();
    // Kept even when bind or listen failed, so the destructor closes it after the throw below.
    if (listening >= 0)
        m_sockets.push_back(listening);
    if (!error.empty())
        throw std::runtime_error(error);
}
