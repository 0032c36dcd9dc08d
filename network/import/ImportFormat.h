// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

enum class ImportFormat { Unknown, NmapXml, LldpXml, LldpJson, Csv };

// The format of a file, told from its first bytes rather than its name: the root element of an
// XML file, the "lldp" member of a JSON one, or a CSV header with columns an import knows.
ImportFormat SniffImportFormat(std::string_view head);
