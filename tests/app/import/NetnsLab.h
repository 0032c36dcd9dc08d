// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

// Network namespaces a test makes for the real programs to meet in, joined by veth cables. Names
// carry the test process's id, so two runs at once never meet; the scanning namespace gets no
// route out, so no packet leaves the namespaces. Everything it made it removes again, and every
// program it started it ends, on every way out of the test.
class NetnsLab {
public:
    NetnsLab();
    ~NetnsLab();
    NetnsLab(const NetnsLab&) = delete;
    NetnsLab& operator=(const NetnsLab&) = delete;

    // Why this machine cannot make namespaces (not root, no ip), or empty when it can.
    static std::string Unavailable();

    // The full name of a namespace or interface of this lab.
    std::string Name(const std::string& shortName) const;
    // A namespace with its loopback up.
    void AddNamespace(const std::string& ns);
    // A cable from one namespace to another; each end gets its address (CIDR) and is up.
    void Cable(const std::string& ns1, const std::string& end1, const std::string& address1,
               const std::string& ns2, const std::string& end2, const std::string& address2);
    // Runs a program inside the namespace and waits for it (at most the seconds given); its
    // output. A failure throws, with what the program said.
    std::string Run(const std::string& ns, const QStringList& arguments, int seconds = 60);
    // Starts a program that runs until the lab ends it.
    void Start(const std::string& ns, const QStringList& arguments);
    // A TCP port that listens inside the namespace, so that scans find it open.
    void Listen(const std::string& ns, const std::string& address, int port);

private:
    std::string m_prefix;
    std::vector<std::string> m_namespaces;
    std::vector<std::string> m_cables;  // one end each, in case it never reached its namespace
    std::vector<std::unique_ptr<QProcess>> m_programs;
    std::vector<int> m_sockets;
};
