// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/import/LldpReport.h"

class ImportSource;

// The neighbours of one report of lldpcli -f xml show neighbors; its source is the file's name
// without folder and extension.
LldpReport ReadLldpXml(ImportSource& source);
