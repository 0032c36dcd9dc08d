// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/import/LldpReport.h"

class ImportSource;

// The reports of lldpcli -f json show neighbors in the file: one, or several written one after
// the other (one per host), each with the lldpcli -f json show chassis output beside it where
// the file has it. A report's source is as LldpFileReports gives it. lldpd writes one neighbour (and one
// capability, one address) as a plain object or value and several as an array: both are read
// everywhere. The JSON is read whole, which the import's size limit bounds.
std::vector<LldpReport> ReadLldpJson(ImportSource& source);
