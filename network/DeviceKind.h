// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of device a symbol's picture number stands for, by name: for people (the properties
// panel, the tooltip) and for readers of other programs' files.

#include <string_view>

// "server", "router", "wireless access point", ...; "" for a number that is no device kind.
const char* DeviceKindName(int picture);

// The picture number of a kind named as DeviceKindName names it, or by a common short form
// ("ap", "wap", "nas", "san", "vm", "phone", "pc"), in any case and with spaces around it; 0 for
// a name of no kind.
int DeviceKindFromName(std::string_view name);
