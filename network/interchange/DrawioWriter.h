// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "platform/CString.h"

struct PlainMap;

// The map as a draw.io file: one diagram of an uncompressed mxGraph model whose page is the
// paper. Each symbol is a vertex in an <object> that carries its name, kind and properties as
// attributes, with the title as its label under a network shape of its kind; each link is an edge
// with its middle label as its value and its end labels as child labels near the ends. A link
// whose end names no symbol has no place in the file.
std::string FormatDrawio(const PlainMap& map);

// The attribute name a property key travels under: the key itself when it is a plain XML name
// that draw.io and these files use for nothing else; otherwise the key in hex behind a prefix.
std::string DrawioPropertyAttribute(std::string_view key);
// The key back from such an attribute name.
CString DrawioPropertyKey(std::string_view attribute);
