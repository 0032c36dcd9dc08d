// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/ImportFormat.h"

#include <string>
#include <vector>

#include "network/import/CsvImport.h"

namespace {

// Tells a file's format from its head without parsing it. SniffImportFormat goes by the first
// character that is not space: "<" leads to the root element's name, "{" or "[" to a search for
// key names, and anything else to the test of the CSV header. What matches none of them is
// Unknown.
std::string_view SkipSpace(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The name of the first element, past the declaration, processing instructions, comments and
// the document type; empty when the head holds none.
std::string_view RootElement(std::string_view text)
{
    // Each round removes one declaration, comment or document type, until an element, other text
    // or the end of the head stops it.
    for (;;) {
        text = SkipSpace(text);
        if (!text.starts_with('<'))
            return {};
        // The order of the tests counts: a comment begins with "<!" too but may hold a ">", so it
        // is recognised before the document type.
        std::string_view end = "";
        if (text.starts_with("<?"))
            end = "?>";
        else if (text.starts_with("<!--"))
            end = "-->";
        else if (text.starts_with("<!"))
            end = ">";
        if (end.empty()) {
            text.remove_prefix(1);
            return text.substr(0, text.find_first_of(" \t\r\n/>"));
        }
        // A document type's internal subset holds declarations that end in ">" too.
        std::size_t from = 0;
        // A "[" ahead of the first ">" opens an internal subset, and the search for the end then
        // starts at its "]". A subset that is not closed within the head gives no name.
        const std::size_t bracket = text.find_first_of("[>");
        if (end == ">" && bracket != std::string_view::npos && text[bracket] == '[')
            from = text.find(']', bracket);
        const std::size_t close = from == std::string_view::npos ? from : text.find(end, from);
        if (close == std::string_view::npos)
            return {};
        text.remove_prefix(close + end.size());
    }
}

// The first line split at commas, quotes dropped: enough to know the columns.
std::vector<std::string> HeaderFields(std::string_view text)
{
    const std::size_t end = text.find_first_of("\r\n");
    std::string line(text.substr(0, end));
    // Starts with one field, so that back() is valid from the first character on and an empty line
    // gives one empty name.
    std::vector<std::string> fields(1);
    // Unlike CsvReader, this splits at a comma inside quotes too; the columns after it are still
    // found, as they are looked up by name.
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else if (c != '"')
            fields.back() += c;
    }
    return fields;
}

}  // namespace

ImportFormat SniffImportFormat(std::string_view head)
{
    // Plain letters in UTF-16 carry NUL bytes, so such text is turned away here along with binary
    // data.
    if (head.find('\0') != std::string_view::npos)
        return ImportFormat::Unknown;
    const std::string_view text = SkipSpace(head);
    if (text.starts_with('<')) {
        const std::string_view root = RootElement(text);
        if (root == "nmaprun")
            return ImportFormat::NmapXml;
        if (root == "lldp" || root == "local-chassis")
            return ImportFormat::LldpXml;
        return ImportFormat::Unknown;
    }
    // The key is looked for with its quotes, at whatever depth, so the head must reach far enough
    // to hold it.
    if (text.starts_with('{') || text.starts_with('['))
        return text.find("\"lldp\"") != std::string_view::npos || text.find("\"local-chassis\"") != std::string_view::npos
                   ? ImportFormat::LldpJson
                   : ImportFormat::Unknown;
    return IsCsvImportHeader(HeaderFields(text)) ? ImportFormat::Csv : ImportFormat::Unknown;
}
