// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ImportSource;
class ImportedNetwork;

// Column names that make a CSV file one Tarnwick imports; headers are compared trimmed and in
// any case.
bool IsCsvImportHeader(const std::vector<std::string>& header);

// Reads a device list (name, address or ip, mac, kind or type or role; every other column a
// property) or a link list (source, target with src_label, label, trgt_label; or an inventory's
// side_a_device, side_a_name, side_b_device, side_b_name, label) into the network. Devices are
// keyed by their name, so that a link list read with them finds them. A row that names no
// device is skipped and counted.
void ReadCsvImport(ImportSource& source, ImportedNetwork& network);

// The key a device of a list has: its name, in any case.
std::string CsvDeviceKey(std::string_view name);
