// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An nmap XML scan of N hosts for the import benchmarks, as nmap -O --traceroute writes one:
// hosts 10.0.0.1 on, each with a name, an open ssh port, an OS class and a route through one
// shared gateway (192.0.2.254), the router of its /24 (10.x.y.254) and then itself.

#include <cstdlib>
#include <fstream>
#include <string>

namespace BenchScan {

inline std::string Address(int host)
{
    const int n = host + 1;
    return "10." + std::to_string(n >> 16 & 255) + "." + std::to_string(n >> 8 & 255) + "." + std::to_string(n & 255);
}

inline void Write(const std::string& path, int hosts)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE nmaprun>\n"
           "<nmaprun scanner=\"nmap\" args=\"nmap -O --traceroute 10.0.0.0/8\" version=\"7.93\" "
           "xmloutputversion=\"1.05\">\n";
    for (int i = 0; i < hosts; ++i) {
        const std::string address = Address(i);
        const std::string router = address.substr(0, address.rfind('.')) + ".254";
        out << "<host><status state=\"up\" reason=\"echo-reply\" reason_ttl=\"61\"/>\n"
            << "<address addr=\"" << address << "\" addrtype=\"ipv4\"/>\n"
            << "<hostnames>\n<hostname name=\"host-" << i << ".example\" type=\"PTR\"/>\n</hostnames>\n"
            << "<ports><port protocol=\"tcp\" portid=\"22\"><state state=\"open\" reason=\"syn-ack\" "
               "reason_ttl=\"61\"/><service name=\"ssh\" product=\"OpenSSH\" method=\"probed\" conf=\"10\"/></port>\n"
            << "</ports>\n<os><osmatch name=\"Linux 5.0 - 5.14\" accuracy=\"98\" line=\"1\">\n"
            << "<osclass type=\"general purpose\" vendor=\"Linux\" osfamily=\"Linux\" osgen=\"5.X\" "
               "accuracy=\"98\"/>\n</osmatch>\n</os>\n"
            << "<trace port=\"22\" proto=\"tcp\">\n<hop ttl=\"1\" ipaddr=\"192.0.2.254\" rtt=\"0.31\"/>\n"
            << "<hop ttl=\"2\" ipaddr=\"" << router << "\" rtt=\"0.52\"/>\n"
            << "<hop ttl=\"3\" ipaddr=\"" << address << "\" rtt=\"0.80\" host=\"host-" << i << ".example\"/>\n"
            << "</trace>\n<times srtt=\"800\" rttvar=\"200\" to=\"100000\"/>\n</host>\n";
    }
    out << "<runstats><finished time=\"1\" elapsed=\"900.00\" exit=\"success\"/><hosts up=\"" << hosts
        << "\" down=\"0\" total=\"" << hosts << "\"/></runstats>\n</nmaprun>\n";
}

// bench/run keeps the files beside the maps (TARNWICK_BENCH_MAPS); the scan is written when missing.
inline std::string Path(int hosts)
{
    const char* folder = std::getenv("TARNWICK_BENCH_MAPS");
    const std::string path = std::string(folder ? folder : "/tmp") + "/nmap-" + std::to_string(hosts) + ".xml";
    if (!std::ifstream(path))
        Write(path, hosts);
    return path;
}

}  // namespace BenchScan
