// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/import/LldpReport.h"

class ImportSource;

// The reports of lldpcli -f json show neighbors in the file: one, or several written one after
// the other (one per host). A report's source is the file's name without folder and extension,
// with its place after it from the second on ("switches 2"). lldpd writes one neighbour (and one
// capability, one address) as a plain object or value and several as an array: both are read
// everywhere. The JSON is read whole, which the import's size limit bounds.
std::vector<LldpReport> ReadLldpJson(ImportSource& source);
