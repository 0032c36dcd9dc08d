// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/XmlText.h"

namespace {

// The length of the valid UTF-8 sequence at the start of the text, or 0 when there is none
// (overlong forms, surrogates and values past U+10FFFF are not valid). *c gets the character.
std::size_t Utf8Sequence(std::string_view text, char32_t* c)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *c = value;
    return length;
}

// The ASCII bytes that are not written as themselves: markup and the control characters.
constexpr bool NeedsWork(unsigned char byte)
{
    return byte < 0x20 || byte == '&' || byte == '<' || byte == '>' || byte == '"';
}

void AppendLatin1(std::string& out, unsigned char byte)
{
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

}

bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::string_view XmlReference(char32_t c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return {};
    }
}

void AppendXmlEscaped(std::string& out, std::string_view text)
{
    // Most values need nothing done: the runs between the bytes that do are copied whole.
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80 && !NeedsWork(byte)) {
            ++i;
            continue;
        }
        if (byte >= 0x80) {
            char32_t c = 0;
            const std::size_t length = Utf8Sequence(text.substr(i), &c);
            if (length != 0 && IsXmlCharacter(c)) {
                i += length;
                continue;
            }
            out.append(text.substr(run, i - run));
            if (length == 0)
                AppendLatin1(out, byte);
            else
                out += kXmlReplacement;
            i += length == 0 ? 1 : length;
            run = i;
            continue;
        }
        const std::string_view reference = XmlReference(byte);
        const bool replaced = !IsXmlCharacter(byte);
        if (!reference.empty() || replaced) {
            out.append(text.substr(run, i - run));
            out += replaced ? kXmlReplacement : reference;
            run = i + 1;
        }
        ++i;
    }
    out.append(text.substr(run));
}
