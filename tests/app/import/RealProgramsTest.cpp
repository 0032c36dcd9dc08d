// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <set>

#include "app/import/ImportFiles.h"
#include "tests/app/import/NetnsLab.h"
#include "tests/network/import/ImportedNetworkViews.h"
#include "tests/support/TestFolder.h"

// The readers on what the real programs write here and now: nmap scanning the loopback host and
// hosts behind a router in namespaces of the test's own, lldpd on both ends of a cable.
namespace {

using Links = std::set<std::vector<std::string>>;
using ImportedNetworkViews::Titled;

// Gives an empty text when the program is found, so the callers can join several of these with +
// and skip on any text that is not empty. The first search goes through PATH; the second looks in
// the two sbin folders, which the PATH of an ordinary user often leaves out.
std::string Missing(const char* program)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty() &&
                   QStandardPaths::findExecutable(QString::fromLatin1(program),
                                                  {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                       .isEmpty()
               ? std::string(program) + " is not installed"
               : std::string();
}

// Shared by both nmap scans: one retry per probe and at most 20 seconds per host keep a silent
// host from stalling the test, and "-oX -" sends the XML to standard output, where the test picks
// it up.
const QStringList kBoundedScan = {QStringLiteral("--max-retries"), QStringLiteral("1"), QStringLiteral("--host-timeout"),
                                  QStringLiteral("20s"), QStringLiteral("-oX"), QStringLiteral("-")};

// Needs no namespaces and so no root: the scan runs on the machine itself. Which of the three
// ports are open differs between machines, so only the count, address, title and lack of links are
// checked.
TEST(RealPrograms, NmapOfTheLoopbackHostGivesOneDeviceTitledByItsName)
{
    if (const std::string why = Missing("nmap"); !why.empty())
        GTEST_SKIP() << why;
    QProcess nmap;
    nmap.start(QStringLiteral("nmap"), QStringList{QStringLiteral("-p"), QStringLiteral("22,80,631")} + kBoundedScan +
                                           QStringList{QStringLiteral("127.0.0.1")});
    // Also false when nmap could not be started at all. The limit is in milliseconds, so two
    // minutes.
    ASSERT_TRUE(nmap.waitForFinished(120000)) << "nmap did not finish";
    TestFolder folder;
    const std::string scan = folder.Write("loopback.xml", nmap.readAllStandardOutput().toStdString());
    const ImportedNetwork network = ReadImportFiles({scan});
    // An assertion, not an expectation, because the next line takes the first element.
    ASSERT_EQ(network.Devices().size(), 1u);
    const ImportedDevice& host = network.Devices()[0];
    EXPECT_EQ(host.addresses, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(host.title, "localhost");
    EXPECT_TRUE(network.Links().empty());
}

TEST(RealPrograms, NmapTracesTheRouteThroughARouterNamespace)
{
    // The two reasons are joined, so either one alone is enough to skip.
    if (const std::string why = NetnsLab::Unavailable() + Missing("nmap"); !why.empty())
        GTEST_SKIP() << why;
    NetnsLab lab;
    // The namespaces must exist before a cable can put its ends into them.
    for (const char* ns : {"s", "r", "t1", "t2"})
        lab.AddNamespace(ns);
    // scanner - router - two targets, each on a subnet of its own.
    lab.Cable("s", "s0", "192.0.2.1/24", "r", "r0", "192.0.2.254/24");
    lab.Cable("r", "r1", "198.51.100.254/24", "t1", "t10", "198.51.100.10/24");
    lab.Cable("r", "r2", "203.0.113.254/24", "t2", "t20", "203.0.113.10/24");
    // Without forwarding, the kernel of "r" would drop packets that come in on one cable and have
    // to leave by another, and no probe would reach a target. The setting belongs to the network
    // namespace, so the machine's own stays as it is.
    lab.Run("r", {QStringLiteral("sysctl"), QStringLiteral("-qw"), QStringLiteral("net.ipv4.ip_forward=1")});
    // A gateway must lie on a subnet the namespace already has, so the routes come after the
    // cables. Run throws if ip fails, which ends the test here and not later in a puzzling scan.
    auto route = [&](const char* ns, const char* to, const char* via) {
        lab.Run(ns, {QStringLiteral("ip"), QStringLiteral("route"), QStringLiteral("add"), QString::fromLatin1(to),
                     QStringLiteral("via"), QString::fromLatin1(via)});
    };
    route("s", "198.51.100.0/24", "192.0.2.254");
    route("s", "203.0.113.0/24", "192.0.2.254");
    // The way back: without these two routes the targets would get the probes but could not answer
    // 192.0.2.1.
    route("t1", "192.0.2.0/24", "198.51.100.254");
    route("t2", "192.0.2.0/24", "203.0.113.254");
    // The only open port in the lab. It makes the first target differ from the second, and the
    // kinds expected below rest on that.
    lab.Listen("t1", "198.51.100.10", 22);
    // With -n the titles stay plain addresses, and -Pn scans each target without first asking
    // whether it is up. Three hosts at up to 20 seconds each could use up Run's default of 60
    // seconds, hence 180.
    const std::string output =
        lab.Run("s",
                QStringList{QStringLiteral("nmap"), QStringLiteral("-n"), QStringLiteral("-Pn"), QStringLiteral("-p"),
                            QStringLiteral("22,80"), QStringLiteral("--traceroute")} +
                    kBoundedScan +
                    QStringList{QStringLiteral("192.0.2.254"), QStringLiteral("198.51.100.10"),
                                QStringLiteral("203.0.113.10")},
                180);
    TestFolder folder;
    const ImportedNetwork network = ReadImportFiles({folder.Write("routed.xml", output)});
    // The three scanned addresses and the scanning host itself.
    ASSERT_EQ(network.Devices().size(), 4u) << output;
    // Each entry is a device, its port, the other device, its port and one more text. A traced
    // route knows no port names, so those stay empty. The set makes the order of the links
    // irrelevant.
    EXPECT_EQ(ImportedNetworkViews::Links(network), (Links{{"192.0.2.254", "", "198.51.100.10", "", ""},
                                          {"192.0.2.254", "", "203.0.113.10", "", ""},
                                          {"192.0.2.254", "", "this host", "", ""}}))
        << output;
    const ImportedDevice& router = Titled(network, "192.0.2.254");
    EXPECT_EQ(router.kind, "router");
    // Six pairs of hex digits and five separators: 6 * 2 + 5 = 17.
    EXPECT_EQ(router.mac.size(), 17u) << "a neighbour on the scanner's own link shows its MAC";
    const ImportedDevice& server = Titled(network, "198.51.100.10");
    EXPECT_EQ(server.kind, "server");
    // Port 80 was scanned too but is closed, so it must not show up. The name "ssh" is nmap's
    // usual one for the port number, as no version scan is asked for.
    EXPECT_EQ(server.properties, (std::vector<std::pair<std::string, std::string>>{{"ports", "22/tcp ssh"}}));
    EXPECT_EQ(Titled(network, "203.0.113.10").kind, "client");
}

// Two lldpd, each in a namespace of its own under a host name of its own, on the two ends of one
// cable; both reports, as XML and as JSON, give one link with both port names.
TEST(RealPrograms, LldpOfTwoHostsReportingEachOtherGivesOneLinkWithBothPortNames)
{
    if (const std::string why = NetnsLab::Unavailable() + Missing("lldpd") + Missing("lldpcli"); !why.empty())
        GTEST_SKIP() << why;
    TestFolder folder;  // outlives the lab, whose lldpd keep their sockets in it
    NetnsLab lab;
    // lldpcli runs as lldpd's own user, which must reach the sockets.
    std::filesystem::permissions(folder.Path(""), std::filesystem::perms::owner_all |
                                                      std::filesystem::perms::group_exec |
                                                      std::filesystem::perms::others_exec);
    lab.AddNamespace("a");
    lab.AddNamespace("b");
    lab.Cable("a", "a0", "192.0.2.11/24", "b", "b0", "192.0.2.12/24");
    // Network namespaces share the file system, so each lldpd needs a socket path of its own.
    auto socket = [&](const char* ns) { return QString::fromStdString(folder.Path(std::string(ns) + ".sock")); };
    for (const auto& [ns, address] : {std::pair("a", "192.0.2.11"), std::pair("b", "192.0.2.12")}) {
        const std::string host = lab.Name(std::string("-") + ns);
        // "unshare -u" gives a separate host name, so the machine keeps its own. The arguments
        // after the script become $0 to $3: host name, socket, interface and address. With "exec"
        // and "-d" lldpd takes the shell's place and stays in the foreground, so the process the
        // lab started is the one it has to end.
        lab.Start(ns, {QStringLiteral("unshare"), QStringLiteral("-u"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("hostname \"$0\" && exec lldpd -d -u \"$1\" -I \"$2\" -m \"$3\""),
                       QString::fromStdString(host), socket(ns), QString::fromStdString(lab.Name(std::string(ns) + "0")),
                       QString::fromLatin1(address)});
    }
    auto lldpcli = [&](const char* ns, QStringList arguments) {
        return lab.Run(ns, QStringList{QStringLiteral("lldpcli"), QStringLiteral("-u"), socket(ns)} + arguments, 30);
    };
    // Looks for the other side's host name, the one set with "hostname" above, among the
    // neighbours this side has heard.
    auto sees = [&](const char* ns, const char* other) {
        try {
            return lldpcli(ns, {QStringLiteral("-f"), QStringLiteral("keyvalue"), QStringLiteral("show"),
                                QStringLiteral("neighbors")})
                       .find("chassis.name=" + lab.Name(std::string("-") + other)) != std::string::npos;
        } catch (const std::runtime_error&) {
            return false;  // lldpd not listening yet
        }
    };
    // Each side sends again until both have heard the other, within a generous bound. lldpd
    // waits at its start for its configuration to say "resume", which on a busy machine it can
    // miss: saying it again does no harm.
    QDeadlineTimer deadline(120000);
    while (!(sees("a", "b") && sees("b", "a"))) {
        ASSERT_FALSE(deadline.hasExpired()) << "the two lldpd never saw each other";
        // If "resume" throws, "update" is left out for that namespace in this round; the next
        // round tries both again, until the deadline.
        for (const char* ns : {"a", "b"}) {
            try {
                lldpcli(ns, {QStringLiteral("resume")});
                lldpcli(ns, {QStringLiteral("update")});
            } catch (const std::runtime_error&) {
            }
        }
        QThread::msleep(100);
    }
    // Both formats are asked of the same two running daemons, so they describe the same state.
    for (const char* format : {"xml", "json"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> reports;
        for (const char* ns : {"a", "b"})
            reports.push_back(folder.Write(
                std::string(ns) + "." + format,
                lldpcli(ns, {QStringLiteral("-f"), QString::fromLatin1(format), QStringLiteral("show"),
                             QStringLiteral("neighbors")})));
        // Read together, since each report tells of the cable from its own end: two reports must
        // still give two devices and one link, not two of each.
        const ImportedNetwork network = ReadImportFiles(reports);
        EXPECT_EQ(network.Devices().size(), 2u);
        EXPECT_EQ(ImportedNetworkViews::Links(network), (Links{{lab.Name("-a"), lab.Name("a0"), lab.Name("-b"), lab.Name("b0"), ""}}));
        // This is the address given to lldpd with -m, which it announces to its neighbour.
        EXPECT_EQ(Titled(network, lab.Name("-b")).addresses, std::vector<std::string>{"192.0.2.12"});
    }
}

}  // namespace
