// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/SvgWriter.h"

#include <QList>
#include <QString>

#include <charconv>

namespace {
// Characters XML 1.0 can hold: tab, line feed, carriage return, and from the space on, but for
// the surrogates (only in pairs, as one character) and U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The reference that stands for the character, or none for a character written as itself.
std::string_view Reference(char32_t c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    // As references, so that a reader does not turn them into plain line ends or spaces.
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return {};
    }
}
}

SvgWriter& SvgWriter::Declaration()
{
    m_xml += R"(<?xml version="1.0" encoding="UTF-8"?>)";
    return Line();
}

SvgWriter& SvgWriter::Open(std::string_view element)
{
    m_xml += '<';
    m_xml += element;
    m_open.push_back(element);
    return *this;
}

SvgWriter& SvgWriter::Close()
{
    m_xml += "/>";
    m_open.pop_back();
    return *this;
}

SvgWriter& SvgWriter::Enter()
{
    m_xml += '>';
    return *this;
}

SvgWriter& SvgWriter::Text(const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        if (!IsXmlCharacter(c))
            c = 0xFFFD;
        const std::string_view reference = Reference(c);
        if (!reference.empty())
            m_xml += reference;
        else
            m_xml += QString::fromUcs4(&c, 1).toStdString();
    }
    return *this;
}

SvgWriter& SvgWriter::End()
{
    m_xml += "</";
    m_xml += m_open.back();
    m_xml += '>';
    m_open.pop_back();
    return *this;
}

SvgWriter& SvgWriter::Line()
{
    m_xml += '\n';
    return *this;
}

SvgWriter& SvgWriter::Insert(const SvgWriter& part)
{
    m_xml += part.m_xml;
    return *this;
}

void SvgWriter::PutInteger(std::string& out, long long value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void SvgWriter::PutReal(std::string& out, double value)
{
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr);
}

void SvgWriter::PutEscaped(std::string_view text)
{
    // Bytes from 0x80 on belong to UTF-8 sequences, which XML holds as they are. Most values need
    // nothing escaped: the runs between the bytes that do are copied whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::string_view reference = Reference(c);
        const bool replaced = c < 0x80 && !IsXmlCharacter(c);
        if (reference.empty() && !replaced)
            continue;
        m_xml.append(text.substr(run, i - run));
        m_xml += replaced ? kReplacement : reference;
        run = i + 1;
    }
    m_xml.append(text.substr(run));
}
