// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/import/LldpReport.h"

class ImportSource;

// The reports of lldpcli -f xml show neighbors in the file: one, or several written one after
// the other (one per host), each with the lldpcli -f xml show chassis output beside it where the
// file has it. A report's source is as LldpFileReports gives it.
std::vector<LldpReport> ReadLldpXml(ImportSource& source);
