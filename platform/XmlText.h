// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text as XML holds it, for every writer of XML documents (the SVG picture, the interchange files).

#include <string>
#include <string_view>

// Characters XML 1.0 can hold: tab, line feed, carriage return, and from the space on, but for
// the surrogates (only in pairs, as one character) and U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t c);

// The reference that stands for the character in content and attribute values, or none for a
// character written as itself. Tab, CR and LF are references too, so that a reader does not turn
// them into plain line ends or spaces.
std::string_view XmlReference(char32_t c);

// U+FFFD, for a character XML cannot hold.
inline constexpr std::string_view kXmlReplacement = "\xEF\xBF\xBD";

// Appends the bytes escaped for content or a double-quoted attribute value. Valid UTF-8 stays as
// it is; each byte that is not part of a valid UTF-8 sequence is taken as its Latin-1 character,
// as the program shows it; characters XML cannot hold become U+FFFD.
void AppendXmlEscaped(std::string& out, std::string_view text);
