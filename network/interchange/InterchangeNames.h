// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names under which a map's own data travels in other programs' files, shared by the writers
// and the readers. draw.io takes them as attribute names (XML names), GraphML as key names.

namespace DrawioName {
inline constexpr const char* kName = "tarnwick_name";
inline constexpr const char* kKind = "tarnwick_kind";
// Only for a picture number that no kind names.
inline constexpr const char* kPicture = "tarnwick_picture";
inline constexpr const char* kGroup = "tarnwick_group";
// A property whose key is no XML name of its own: this prefix and the key's bytes in hex.
inline constexpr const char* kEncodedKey = "tarnwick_key_";
}

namespace GraphmlName {
inline constexpr const char* kName = "tarnwick.name";
inline constexpr const char* kKind = "tarnwick.kind";
inline constexpr const char* kPicture = "tarnwick.picture";
inline constexpr const char* kGroup = "tarnwick.group";
inline constexpr const char* kPaper = "tarnwick.paper";
// Before the property's key, so that no key meets one of the names above.
inline constexpr const char* kPropertyPrefix = "tarnwick.property.";
}
