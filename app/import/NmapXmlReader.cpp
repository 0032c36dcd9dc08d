// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import/NmapXmlReader.h"

#include <optional>

#include "app/import/XmlTokenStream.h"
#include "network/import/ImportSource.h"
#include "network/import/NmapHost.h"
#include "network/import/NmapNetwork.h"

namespace {

// What is read of one <host> while its elements go by.
class HostBuilder {
public:
    void Start(const QStringView element, const XmlTokenStream& xml)
    {
        if (element == u"status") {
            m_host.up = xml.Attribute("state") == "up";
        } else if (element == u"address") {
            // Whatever is not a mac, ipv4 and ipv6 alike, joins the addresses in file order; a
            // later mac replaces an earlier one.
            const std::string type = xml.Attribute("addrtype");
            if (type == "mac") {
                m_host.mac = xml.Attribute("addr");
                m_host.vendor = xml.Attribute("vendor");
            } else {
                m_host.addresses.push_back(xml.Attribute("addr"));
            }
        } else if (element == u"hostname") {
            const std::string type = xml.Attribute("type");
            // The first non-empty name of either type stays, so a user name that follows a PTR
            // name does not replace it.
            if (m_host.hostName.empty() && (type == "user" || type == "PTR"))
                m_host.hostName = xml.Attribute("name");
        } else if (element == u"port") {
            // State and service are child elements, so the port waits in m_port until End sees its
            // end tag and knows whether it was open.
            m_port = NmapHost::Port{xml.Attribute("protocol"), ToInt(xml.Attribute("portid")), ""};
            m_portOpen = false;
        } else if (element == u"state" && m_port) {
            // An exact match: a state of "open|filtered" leaves the port out.
            m_portOpen = xml.Attribute("state") == "open";
        } else if (element == u"service" && m_port) {
            m_port->service = xml.Attribute("name");
        } else if (element == u"osmatch") {
            m_matchName = xml.Attribute("name");
        } else if (element == u"osclass") {
            const int accuracy = ToInt(xml.Attribute("accuracy"));
            // A tie keeps the earlier class, and the start at -1 lets an accuracy of 0 count. The
            // name comes from the osmatch element read last, which the class stands in.
            if (accuracy > m_bestAccuracy) {
                m_bestAccuracy = accuracy;
                m_host.osType = xml.Attribute("type");
                m_host.osName = m_matchName;
            }
        } else if (element == u"hop") {
            m_host.hops.push_back({ToInt(xml.Attribute("ttl")), xml.Attribute("ipaddr"), xml.Attribute("host")});
        }
    }

    void End(const QStringView element)
    {
        if (element == u"port" && m_port) {
            if (m_portOpen)
                m_host.openPorts.push_back(*m_port);
            m_port.reset();
        }
    }

    NmapHost Take()
    {
        // The whole builder is reset after the move, so that m_bestAccuracy or m_matchName of this
        // host cannot decide the system of the next.
        NmapHost host = std::move(m_host);
        *this = HostBuilder();
        return host;
    }

private:
    // Reads the leading digits and stops at the first other character: "443x" gives 443, "" and
    // "-1" give 0. No digit is added once the value is above 100000000, so the largest result is
    // 1000000009, which fits an int.
    static int ToInt(const std::string& text)
    {
        int value = 0;
        for (char c : text) {
            if (c < '0' || c > '9' || value > 100000000)
                break;
            value = value * 10 + (c - '0');
        }
        return value;
    }

    NmapHost m_host;
    std::optional<NmapHost::Port> m_port;
    bool m_portOpen = false;
    std::string m_matchName;
    int m_bestAccuracy = -1;
};

}  // namespace

void ReadNmapXml(ImportSource& source, NmapNetwork& network)
{
    XmlTokenStream xml(source);
    HostBuilder host;
    bool inHost = false;
    bool seenRoot = false;
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.Next();
        if (token == QXmlStreamReader::EndDocument) {
            // Several scans written into one file follow each other.
            if (!xml.StartNextDocument())
                return;
            seenRoot = false;
            continue;
        }
        const QStringView name = xml.Reader().name();
        if (token == QXmlStreamReader::StartElement) {
            // Checked at the first element of each document, as seenRoot is cleared when the next
            // one starts.
            if (!seenRoot && name != u"nmaprun")
                source.Fail(xml.Line(), "not an nmap scan");
            seenRoot = true;
            // Elements outside a host, those inside a hosthint among them, never reach the builder
            // because inHost is still false there.
            if (name == u"host")
                inHost = true;
            else if (inHost)
                host.Start(name, xml);
        } else if (token == QXmlStreamReader::EndElement && inHost) {
            if (name == u"host") {
                // The host is handed over at its end tag, when its ports, hops and system are
                // complete.
                network.AddHost(host.Take());
                inHost = false;
            } else {
                host.End(name);
            }
        }
    }
}
