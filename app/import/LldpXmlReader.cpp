// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import/LldpXmlReader.h"

#include <vector>

#include "app/import/XmlTokenStream.h"
#include "network/import/ImportSource.h"
#include "network/import/LldpNetwork.h"

namespace {

// The texts of one <interface> as its elements close.
void TakeText(LldpNeighbour& neighbour, QStringView parent, QStringView element, const std::string& text)
{
    // Both a chassis and a port have an id and a descr, so the element directly around the text
    // decides where it goes. Texts under other parents are dropped.
    const bool inChassis = parent == u"chassis";
    const bool inPort = parent == u"port";
    if (inChassis && element == u"id")
        neighbour.chassisId = text;
    else if (inChassis && element == u"name")
        neighbour.name = text;
    else if (inChassis && element == u"descr")
        neighbour.description = text;
    else if (inChassis && element == u"mgmt-ip")
        neighbour.managementAddresses.push_back(text);
    else if (inPort && element == u"id")
        neighbour.portId = text;
    else if (inPort && element == u"descr")
        neighbour.portDescription = text;
}

// One document of the file: the neighbours of <lldp>, or the host's own chassis of
// <local-chassis> (lldpcli show chassis).
void ReadDocument(XmlTokenStream& xml, ImportSource& source, LldpFileReports& reports)
{
    std::vector<LldpNeighbour> neighbours;
    bool chassisOnly = false;
    std::vector<QString> open;  // the elements around the current token
    std::string text;
    LldpNeighbour neighbour;
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.Next();
        if (token == QXmlStreamReader::EndDocument) {
            // A <local-chassis> document describes one chassis, whose texts gather in neighbour
            // itself; in an <lldp> document each neighbour was moved to the list as its
            // <interface> closed.
            if (chassisOnly)
                reports.AddChassis(std::move(neighbour));
            else
                reports.AddNeighbours(std::move(neighbours));
            return;
        }
        if (token == QXmlStreamReader::Characters) {
            // Appended, not assigned, because the parser may deliver the text of one element in
            // several pieces.
            text += xml.Reader().text().toString().toStdString();
            continue;
        }
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.Reader().name();
            // Just the outermost element is checked; unknown elements further in are passed over.
            if (open.empty() && name != u"lldp" && name != u"local-chassis")
                source.Fail(xml.Line(), "not an LLDP report");
            if (open.empty())
                chassisOnly = name == u"local-chassis";
            const QStringView parent = open.empty() ? QStringView() : QStringView(open.back());
            if (name == u"interface") {
                // Begins from an empty neighbour, so that no address, capability or name of the
                // interface before carries over.
                neighbour = LldpNeighbour{};
                neighbour.localPort = xml.Attribute("name");
            } else if (name == u"id") {
                (parent == u"chassis" ? neighbour.chassisIdType : neighbour.portIdType) = xml.Attribute("type");
            } else if (name == u"capability" && xml.Attribute("enabled") == "on") {
                neighbour.enabledCapabilities.push_back(xml.Attribute("type"));
            }
            // Stored as a copy, since the name the reader gives is a view that does not outlast
            // the next token.
            open.push_back(name.toString());
            // Drops the indentation before a child element, so in <id type="mac">00:11</id> the
            // text is "00:11" and nothing more.
            text.clear();
        } else if (token == QXmlStreamReader::EndElement) {
            // Well-formed XML closes just what it has opened, so there is an entry to take. Once
            // it is removed, the last entry is the parent that TakeText needs.
            const QString name = open.back();
            open.pop_back();
            if (name == u"interface")
                neighbours.push_back(std::move(neighbour));
            else if (!open.empty())
                TakeText(neighbour, open.back(), name, text);
            // Keeps the text of a closed child from being counted as its parent's.
            text.clear();
        }
    }
}

}  // namespace

std::vector<LldpReport> ReadLldpXml(ImportSource& source)
{
    // One collector and one token stream serve the whole file, as several documents may follow one
    // another in it; each ReadDocument call reads to the end of one.
    LldpFileReports reports(source.BaseName());
    XmlTokenStream xml(source);
    do
        ReadDocument(xml, source, reports);
    while (xml.StartNextDocument());
    return reports.Take();
}
