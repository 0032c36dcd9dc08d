// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/SvgWriter.h"

#include <QList>
#include <QString>

#include <charconv>

#include "platform/XmlText.h"

// Builds the document by appending to a single string, m_xml, while m_open holds the names of the
// elements still open. Open pushes a name, Close pops it unread, and End writes it into the end
// tag before popping it. Each Open therefore needs either Close, or Enter and later End.
SvgWriter& SvgWriter::Declaration()
{
    m_xml += R"(<?xml version="1.0" encoding="UTF-8"?>)";
    return Line();
}

// The name is stored as a view, not copied, so its characters must stay alive until End writes
// them.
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
        const std::string_view reference = XmlReference(c);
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

SvgWriter& SvgWriter::Markup(std::string_view xml)
{
    m_xml += xml;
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
    // General format switches to an exponent for large values: 1234567 becomes 1.23457e+06.
    // to_chars adds no terminating zero, so the returned end pointer gives the length.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr);
}

void SvgWriter::PutEscaped(std::string_view text) { AppendXmlEscaped(m_xml, text); }
