// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces of XML as the interchange writers append them to their document.

#include <string>
#include <string_view>

#include "network/interchange/NumberText.h"
#include "platform/XmlText.h"

// ` name="VALUE"`, where put appends VALUE to the string it is given.
template <typename Put>
void AppendXmlAttributeOf(std::string& out, std::string_view name, Put put)
{
    out += ' ';
    out += name;
    out += "=\"";
    put(out);
    out += '"';
}

// ` name="value"`, the value escaped.
inline void AppendXmlAttribute(std::string& out, std::string_view name, std::string_view value)
{
    AppendXmlAttributeOf(out, name, [&](std::string& to) { AppendXmlEscaped(to, value); });
}

inline void AppendXmlNumberAttribute(std::string& out, std::string_view name, double value)
{
    AppendXmlAttributeOf(out, name, [&](std::string& to) { AppendShortest(to, value); });
}

inline void AppendXmlIntegerAttribute(std::string& out, std::string_view name, long long value)
{
    AppendXmlAttributeOf(out, name, [&](std::string& to) { AppendInteger(to, value); });
}

// `<element>text</element>`, the text escaped.
inline void AppendXmlTextElement(std::string& out, std::string_view element, std::string_view text)
{
    out += '<';
    out += element;
    out += '>';
    AppendXmlEscaped(out, text);
    out += "</";
    out += element;
    out += '>';
}
