// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/CsvImport.h"

#include <algorithm>
#include <optional>

#include "model/RecordText.h"
#include "network/import/CsvReader.h"
#include "network/import/ImportSource.h"
#include "network/import/ImportedNetwork.h"
#include "network/import/TextTools.h"

namespace {

// Where each known column stands; the others are properties.
struct Columns {
    std::vector<std::string> names;  // trimmed, as written
    // A role the header has no column for stays empty, and Field reads it as an empty cell.
    std::optional<std::size_t> name, address, mac, kind;
    std::optional<std::size_t> from, to, fromEnd, toEnd, label;

    bool IsLinkList() const { return from && to; }
    bool IsDeviceList() const { return name || address || mac; }
    bool IsKnown(std::size_t column) const
    {
        // An empty optional never equals a column number, so roles without a column match nothing
        // here.
        for (const auto& known : {name, address, mac, kind, from, to, fromEnd, toEnd, label})
            if (known == column)
                return true;
        return false;
    }
};

// The first of the given names that the header has, in the order given.
std::optional<std::size_t> Column(const std::vector<std::string>& lowered, std::initializer_list<const char*> names)
{
    // The order of the names decides, not that of the columns: in a device list headed
    // "ip,address" the address column wins, and the ip column, left without a role, becomes a
    // property.
    for (const char* name : names) {
        auto found = std::find(lowered.begin(), lowered.end(), name);
        if (found != lowered.end())
            return static_cast<std::size_t>(found - lowered.begin());
    }
    return std::nullopt;
}

// Gives the columns their roles. The link columns are tried first, so a header with both link ends
// is a link list even when it has a name column too.
Columns ReadHeader(const std::vector<std::string>& header)
{
    Columns columns;
    std::vector<std::string> lowered;
    for (const std::string& field : header) {
        columns.names.emplace_back(TrimRecordView(field));
        lowered.push_back(Lowered(columns.names.back()));
    }
    columns.from = Column(lowered, {"source", "side_a_device"});
    columns.to = Column(lowered, {"target", "side_b_device"});
    columns.fromEnd = Column(lowered, {"src_label", "side_a_name"});
    columns.toEnd = Column(lowered, {"trgt_label", "side_b_name"});
    columns.label = Column(lowered, {"label"});
    if (columns.IsLinkList())
        return columns;
    // Without both link ends these roles are given up, so that a device list's "label" column is
    // kept as a property.
    columns.fromEnd = columns.toEnd = columns.label = std::nullopt;
    columns.name = Column(lowered, {"name"});
    columns.address = Column(lowered, {"address", "ip"});
    columns.mac = Column(lowered, {"mac"});
    columns.kind = Column(lowered, {"kind", "type", "role"});
    return columns;
}

// The trimmed cell, or "" when the column has no place in the header or the row is too short to
// reach it, so callers need no bounds check.
std::string Field(const std::vector<std::string>& row, std::optional<std::size_t> column)
{
    return column && *column < row.size() ? std::string(TrimRecordView(row[*column])) : std::string();
}

void ReadDevice(const Columns& columns, const std::vector<std::string>& row, ImportedNetwork& network)
{
    const std::string name = Field(row, columns.name);
    const std::vector<std::string> addresses = SplitList(Field(row, columns.address));
    const std::string mac = Field(row, columns.mac);
    // A row without a name is titled, and so keyed, by its first address, or by its MAC when it
    // has no address either. A link list can then name the device that way.
    const std::string title = !name.empty() ? name : !addresses.empty() ? addresses.front() : mac;
    if (title.empty()) {
        network.Skip();
        return;
    }
    ImportedDevice& device = network.Device(CsvDeviceKey(title));
    device.title = title;
    for (const std::string& address : addresses)
        device.AddAddress(address);
    // An empty cell is passed over here and for the kind, so a further row for the same device
    // does not blank what an earlier one set.
    if (!mac.empty())
        device.mac = mac;
    if (std::string kind = Field(row, columns.kind); !kind.empty())
        device.kind = kind;
    // Cells beyond the header have no name to be stored under, and a short row ends before the
    // header does, so both lengths bound the loop.
    for (std::size_t column = 0; column < row.size() && column < columns.names.size(); ++column) {
        const std::string value = Field(row, column);
        if (!columns.IsKnown(column) && !value.empty() && !columns.names[column].empty())
            device.SetProperty(columns.names[column], value);
    }
}

// A device a link names; a list of links alone still makes its devices.
const std::string& LinkEnd(ImportedNetwork& network, const std::string& name)
{
    ImportedDevice& device = network.Device(CsvDeviceKey(name));
    // A title equal to the key is taken to mean that no row has titled the device yet, so it gets
    // the name as this link spells it. A title from a device row lacks the key's prefix and is
    // left alone.
    if (device.title == device.key)
        device.title = name;
    return device.key;
}

void ReadLink(const Columns& columns, const std::vector<std::string>& row, ImportedNetwork& network)
{
    const std::string from = Field(row, columns.from);
    const std::string to = Field(row, columns.to);
    // Checked before LinkEnd is called, so that a row with only one end adds no device.
    if (from.empty() || to.empty()) {
        network.Skip();
        return;
    }
    ImportedLink link;
    link.from = LinkEnd(network, from);
    link.to = LinkEnd(network, to);
    link.fromEnd = Field(row, columns.fromEnd);
    link.toEnd = Field(row, columns.toEnd);
    link.label = Field(row, columns.label);
    network.AddLink(std::move(link));
}

}  // namespace

// Uses the same ReadHeader and the same test as ReadCsvImport, so that recognising a file and
// importing it judge its header alike.
bool IsCsvImportHeader(const std::vector<std::string>& header)
{
    const Columns columns = ReadHeader(header);
    return columns.IsLinkList() || columns.IsDeviceList();
}

// Lowering makes "Core" and "core" one key, "name:core". ReadDevice and LinkEnd both build their
// keys here, which is what ties links to listed devices.
std::string CsvDeviceKey(std::string_view name)
{
    return "name:" + Lowered(name);
}

// Takes the first record as the header, then passes the rows on one at a time. The header settles
// for the whole file whether rows are links or devices.
void ReadCsvImport(ImportSource& source, ImportedNetwork& network)
{
    CsvReader reader(source);
    std::vector<std::string> row;
    // The reader skips empty lines, so a file of line breaks alone fails here too.
    if (!reader.Next(row))
        source.Fail(0, "the list is empty");
    const Columns columns = ReadHeader(row);
    if (!columns.IsLinkList() && !columns.IsDeviceList())
        source.Fail(reader.RecordLine(),
                    "the header names no device column (name, address, ip, mac) and no link columns "
                    "(source and target, or side_a_device and side_b_device)");
    while (reader.Next(row)) {
        if (columns.IsLinkList())
            ReadLink(columns, row, network);
        else
            ReadDevice(columns, row, network);
    }
}
