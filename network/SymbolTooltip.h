// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CString.h"

class CNetworkSymbol;

// What hovering a symbol tells: its title, its kind, its addresses and its notes, one to a line
// (LF), those it lacks left out.
CString SymbolTooltip(const CNetworkSymbol& symbol);
