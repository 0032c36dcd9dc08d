// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "network/import/ImportedNetwork.h"

// Reads every file, in order, into one network: nmap XML scans, lldpcli XML or JSON reports and
// CSV device or link lists, each told by its content. LLDP reports are joined once all are read,
// so that each finds its host across the cables of the others. The first file that cannot be
// imported throws its ImportError, and nothing read before it is kept.
ImportedNetwork ReadImportFiles(const std::vector<std::string>& paths);
