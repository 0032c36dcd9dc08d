// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/import/LldpReport.h"

class ImportSource;

// The neighbours of one report of lldpcli -f json show neighbors; its source is the file's name
// without folder and extension. lldpd writes one neighbour (and one capability, one address) as
// a plain object or value and several as an array: both are read everywhere. The JSON is read
// whole, which the import's size limit bounds.
LldpReport ReadLldpJson(ImportSource& source);
