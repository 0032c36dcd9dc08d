// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces of XML as the interchange writers append them to their document.

#include <string>
#include <string_view>

#include "network/interchange/NumberText.h"
#include "platform/XmlText.h"

// ` name="value"`, the value escaped.
inline void AppendXmlAttribute(std::string& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendXmlEscaped(out, value);
    out += '"';
}

inline void AppendXmlNumberAttribute(std::string& out, std::string_view name, double value)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendShortest(out, value);
    out += '"';
}

inline void AppendXmlIntegerAttribute(std::string& out, std::string_view name, long long value)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendInteger(out, value);
    out += '"';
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
