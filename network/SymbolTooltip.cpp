// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SymbolTooltip.h"

#include "network/CNetworkSymbol.h"
#include "network/DeviceKind.h"

// Joins the title, kind name, address and notes in that order. A line feed goes in only before a
// part that follows another, so empty parts leave no blank lines.
CString SymbolTooltip(const CNetworkSymbol& symbol)
{
    CString tip;
    for (const CString& line : {symbol.GetTitle(), CString(DeviceKindName(symbol.GetSymbol())),
                                symbol.GetProperty(PROPERTY_ADDRESS), symbol.GetProperty(PROPERTY_NOTES)}) {
        if (line.empty())
            continue;
        if (!tip.empty())
            tip += '\n';
        tip += line;
    }
    return tip;
}
