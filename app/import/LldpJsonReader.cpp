// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import/LldpJsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <string>

#include "network/import/ImportSource.h"
#include "network/import/LldpNetwork.h"

namespace {

// Turns lldpcli's JSON into neighbours and chassis, one document after another. ReadLldpJson
// gathers the bytes, parses each document and passes what it holds to LldpFileReports, which
// yields the reports at the end. ReadInterface builds a neighbour from its chassis and then its
// port, with helpers that level out the different shapes the same data can take. They rely on Qt
// reading a missing or mistyped member as an empty value, so an absent field leaves an empty
// string and is no error.
std::string Text(const QJsonValue& value)
{
    return value.toString().toStdString();
}

// lldpd writes a list of one as its only item: each item of an array, or the value itself.
void ForEach(const QJsonValue& value, const std::function<void(const QJsonValue&)>& visit)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            visit(item);
    } else if (!value.isUndefined() && !value.isNull()) {
        // A missing member or a null visits nothing, so callers need not test for it first.
        visit(value);
    }
}

// The members of objects keyed by a name ({"eth0": {...}}), whether one object holds them all or
// an array holds one object each.
void ForEachNamed(const QJsonValue& value, const std::function<void(const QString&, const QJsonObject&)>& visit)
{
    // Both {"eth0": {...}, "eth1": {...}} and [{"eth0": {...}}, {"eth1": {...}}] visit eth0 and
    // then eth1. An array may hold eth0 twice, and then both are visited.
    ForEach(value, [&](const QJsonValue& item) {
        const QJsonObject object = item.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            visit(member.key(), member.value().toObject());
    });
}

// An ID is {"type": ..., "value": ...}, or in older versions a plain value.
void ReadId(const QJsonValue& id, std::string& value, std::string& type)
{
    if (id.isObject()) {
        value = Text(id[QLatin1String("value")]);
        type = Text(id[QLatin1String("type")]);
    } else {
        // The type is left as it was, which is empty for a new neighbour.
        value = Text(id);
    }
}

// Takes true or the text "on"; anything else, a missing member included, counts as not enabled.
bool IsEnabled(const QJsonValue& enabled)
{
    return enabled.isBool() ? enabled.toBool() : enabled.toString() == QLatin1String("on");
}

// Leaves the name alone: it is not read from the chassis object but from the key above it, by
// ReadNamedChassis.
void ReadChassis(const QJsonObject& chassis, LldpNeighbour& neighbour)
{
    ReadId(chassis[QLatin1String("id")], neighbour.chassisId, neighbour.chassisIdType);
    neighbour.description = Text(chassis[QLatin1String("descr")]);
    ForEach(chassis[QLatin1String("mgmt-ip")],
            [&](const QJsonValue& address) { neighbour.managementAddresses.push_back(Text(address)); });
    ForEach(chassis[QLatin1String("capability")], [&](const QJsonValue& capability) {
        if (IsEnabled(capability[QLatin1String("enabled")]))
            neighbour.enabledCapabilities.push_back(Text(capability[QLatin1String("type")]));
    });
}

// A chassis with a name is keyed by it; one without is the chassis object itself.
LldpNeighbour ReadNamedChassis(const QJsonObject& chassis)
{
    LldpNeighbour neighbour;
    // An "id" member tells the shapes apart: {"id": {...}} is the chassis itself, {"sw1": {"id":
    // {...}}} a chassis named sw1.
    if (chassis.contains(QLatin1String("id"))) {
        ReadChassis(chassis, neighbour);
    } else if (!chassis.isEmpty()) {
        // One name is expected; of several, the first in key order is read.
        neighbour.name = chassis.begin().key().toStdString();
        ReadChassis(chassis.begin().value().toObject(), neighbour);
    }
    return neighbour;
}

LldpNeighbour ReadInterface(const QString& localPort, const QJsonObject& interface)
{
    // Must come before the port's fields are set, since it makes the whole neighbour.
    LldpNeighbour neighbour = ReadNamedChassis(interface[QLatin1String("chassis")].toObject());
    neighbour.localPort = localPort.toStdString();
    const QJsonObject port = interface[QLatin1String("port")].toObject();
    ReadId(port[QLatin1String("id")], neighbour.portId, neighbour.portIdType);
    neighbour.portDescription = Text(port[QLatin1String("descr")]);
    return neighbour;
}

}  // namespace

std::vector<LldpReport> ReadLldpJson(ImportSource& source)
{
    QByteArray bytes;
    for (std::string_view chunk = source.NextChunk(); !chunk.empty(); chunk = source.NextChunk())
        bytes.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
    LldpFileReports reports(source.BaseName());
    // Documents one after the other: where the parser finds more after one, the next begins.
    qsizetype start = 0;
    // The body runs at least once, so an empty file fails as malformed JSON and does not pass as a
    // file without reports.
    do {
        const QByteArrayView rest = QByteArrayView(bytes).sliced(start);
        QJsonParseError error;
        QJsonDocument document = QJsonDocument::fromJson(rest.toByteArray(), &error);
        qsizetype length = rest.size();
        // A failed parse gives no document, so the part before the extra text is parsed again by
        // itself. For {"a":1}{"b":2} the offset is 7: the first 7 bytes are parsed, and the next
        // round starts at the second brace pair.
        if (error.error == QJsonParseError::GarbageAtEnd) {
            length = error.offset;
            document = QJsonDocument::fromJson(rest.first(length).toByteArray(), &error);
        }
        if (error.error != QJsonParseError::NoError) {
            // The parser counts from the start of this document, so start is added to get a place
            // in the file. With two line breaks before that place, the line is 3.
            const auto upTo = start + std::min<qsizetype>(error.offset, rest.size());
            const auto line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + upTo, '\n') + 1);
            source.Fail(line, "not well-formed JSON: " + error.errorString().toStdString());
        }
        // A document that is an array gives an empty object here and is refused below for having
        // no "lldp".
        const QJsonObject root = document.object();
        if (const QJsonValue own = root[QLatin1String("local-chassis")]; own.isObject()) {
            reports.AddChassis(ReadNamedChassis(own[QLatin1String("chassis")].toObject()));
        } else {
            const QJsonValue lldp = root[QLatin1String("lldp")];
            if (!lldp.isObject())
                source.Fail(0, "not an LLDP report: it has no \"lldp\" object");
            std::vector<LldpNeighbour> neighbours;
            ForEachNamed(lldp[QLatin1String("interface")],
                         [&](const QString& localPort, const QJsonObject& interface) {
                             neighbours.push_back(ReadInterface(localPort, interface));
                         });
            reports.AddNeighbours(std::move(neighbours));
        }
        start += length;
        // Without this, a line break at the end of the file would be taken for one more document
        // and fail to parse.
        while (start < bytes.size() && QChar::isSpace(static_cast<uchar>(bytes[start])))
            ++start;
    } while (start < bytes.size());
    return reports.Take();
}
