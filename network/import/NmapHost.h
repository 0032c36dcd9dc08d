// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// One host of an nmap scan as its reader found it: only what the map uses.
struct NmapHost {
    struct Port {
        std::string protocol;  // tcp, udp, sctp
        int number = 0;
        std::string service;  // may be empty
    };
    struct Hop {
        int ttl = 0;
        std::string address;
        std::string hostName;  // the hop's reverse name, may be empty
    };

    bool up = false;
    std::vector<std::string> addresses;  // IPv4 and IPv6, in the scan's order
    std::string mac;
    std::string vendor;  // of the MAC address
    std::string hostName;  // the first user-given or reverse name
    std::string osType;  // the osclass type of the most accurate class, e.g. "general purpose"
    std::string osName;  // the name of the most accurate OS match
    std::vector<Port> openPorts;
    std::vector<Hop> hops;  // as the scan lists them
};
