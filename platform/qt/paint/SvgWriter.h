// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QString;

// Writes the XML of an SVG picture: elements, their attributes and text, nested. Whatever the
// text and the attribute values hold, the document stays well formed: markup characters are
// escaped and characters that XML cannot hold are written as U+FFFD. Attribute values are made
// of parts (strings, characters, whole numbers, reals), written one after another without
// temporary strings, since a map's picture has hundreds of thousands of them.
class SvgWriter {
public:
    // A pixel coordinate at the pixel's centre, where a one-pixel stroke covers exactly that
    // pixel: the number followed by ".5". That is the centre of the pixels from 0 on only; one
    // left of or above the picture, -1 written "-1.5", is a pixel off, as the surface always wrote.
    struct Centre {
        long long value;
    };

    // The XML declaration that starts a document.
    SvgWriter& Declaration();
    // Starts an element: its attributes follow, then Close, or Enter and its content.
    SvgWriter& Open(std::string_view element);
    template <typename... Parts>
    SvgWriter& Attribute(std::string_view name, const Parts&... parts)
    {
        m_xml += ' ';
        m_xml += name;
        m_xml += "=\"";
        (PutEscapedPart(parts), ...);
        m_xml += '"';
        return *this;
    }
    // Ends the element just opened, which has no content.
    SvgWriter& Close();
    // Ends the start of the element just opened: its content follows, then End.
    SvgWriter& Enter();
    SvgWriter& Text(const QString& text);
    // Ends the innermost entered element.
    SvgWriter& End();
    SvgWriter& Line();
    // What another writer wrote, whole, as content here: a part of the document that is
    // written apart from the rest, such as its definitions.
    SvgWriter& Insert(const SvgWriter& part);
    // Markup that is well formed already, whole, as content here: the application's own drawings.
    SvgWriter& Markup(std::string_view xml);

    bool IsEmpty() const { return m_xml.empty(); }
    const std::string& Xml() const { return m_xml; }

    // Appends the parts as they would stand in an attribute value, for values built up over
    // several calls (a path's data).
    template <typename... Parts>
    static void Put(std::string& out, const Parts&... parts)
    {
        (PutPart(out, parts), ...);
    }

private:
    template <typename Part>
    static void PutPart(std::string& out, const Part& part)
    {
        if constexpr (std::is_same_v<Part, char>)
            out += part;
        else if constexpr (std::is_integral_v<Part>)
            PutInteger(out, part);
        else if constexpr (std::is_floating_point_v<Part>)
            PutReal(out, part);
        else if constexpr (std::is_same_v<Part, Centre>) {
            PutInteger(out, part.value);
            out += ".5";
        } else
            out += std::string_view(part);
    }
    template <typename Part>
    void PutEscapedPart(const Part& part)
    {
        if constexpr (std::is_same_v<Part, char>)
            PutEscaped(std::string_view(&part, 1));
        else if constexpr (std::is_convertible_v<const Part&, std::string_view>)
            PutEscaped(std::string_view(part));
        else
            PutPart(m_xml, part);
    }
    static void PutInteger(std::string& out, long long value);
    // Six significant digits.
    static void PutReal(std::string& out, double value);
    // UTF-8 text.
    void PutEscaped(std::string_view text);

    std::string m_xml;
    // The elements opened and not yet ended, innermost last.
    std::vector<std::string_view> m_open;
};
