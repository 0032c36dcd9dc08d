// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold for any input given to the text readers, the map file and the canvas that shows a
// map: each function feeds one input to one of them and returns a description of the first broken
// property, or nothing. The fuzz harnesses abort on a description; the seed-corpus test in the
// normal suite expects none.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/CFieldSplitter.h"
#include "model/RecordText.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "network/NetworkResources.h"
#include "platform/WindowConstants.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"

namespace reader_properties {

using Failure = std::optional<std::string>;

inline std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + "\"";
}

inline Failure Differ(const char* what, std::string_view expected, std::string_view actual)
{
    return std::string(what) + ": expected " + Quoted(expected) + ", got " + Quoted(actual);
}

// The first byte chooses the separator (the readers only ever pass ":" or ","), the rest is the text.
inline Failure FieldSplitter(std::string_view data)
{
    const CString separator = data.empty() ? CString() : CString(1, data[0] % 2 ? ':' : ',');
    const CString text(data.empty() ? data : data.substr(1));
    CFieldSplitter fields(text, separator);
    const auto separators = separator.empty() ? 0 : std::count(text.begin(), text.end(), separator[0]);
    if (fields.GetSize() != separators + 1)
        return "a text with " + std::to_string(separators) + " separators gave " + std::to_string(fields.GetSize()) +
               " fields";
    CString joined;
    for (int i = 0; i < fields.GetSize(); ++i) {
        CString field;
        fields.GetText(i, field);
        joined += (i ? separator : CString()) + field;
    }
    if (joined != text)
        return Differ("the fields joined again", text, joined);
    for (int i : {-1, fields.GetSize(), INT_MAX, INT_MIN}) {
        CString field = "x";
        int number = 1;
        double real = 1.0;
        fields.GetText(i, field);
        fields.GetInt(i, number);
        fields.GetDouble(i, real);
        if (!field.empty() || number != 0 || real != 0.0)
            return "index " + std::to_string(i) + " outside the fields gave no default";
    }
    // Every field converts, whatever it holds (the sanitizers watch the conversions).
    for (int i = 0; i < fields.GetSize(); ++i) {
        int number = 0;
        double real = 0.0;
        fields.GetInt(i, number);
        fields.GetDouble(i, real);
    }
    return {};
}

inline bool HoldsEscapeWord(std::string_view text)
{
    for (std::string_view word : {"\\colon", "\\semicolon", "\\comma", "\\newline"})
        if (text.find(word) != std::string_view::npos)
            return true;
    return false;
}

// Escaping, trimming and the number conversions, compared with the C library where it is defined.
inline Failure RecordText(std::string_view data)
{
    const CString text(data);
    const CString escaped = EscapeRecordText(text);
    for (char special : {':', ';', ','})
        if (escaped.find(special) != CString::npos)
            return Differ("an escaped text keeps no separator", text, escaped);
    if (escaped.find("\r\n") != CString::npos)
        return Differ("an escaped text keeps no CR LF", text, escaped);
    const CString restored = UnescapeRecordText(escaped);
    if (!HoldsEscapeWord(text) && restored != text)
        return Differ("escaping and unescaping", text, restored);

    const CString trimmed = TrimRecordText(text);
    if (text.find(trimmed) == CString::npos || (!trimmed.empty() && (std::isspace(static_cast<unsigned char>(trimmed.front())) ||
                                                                     std::isspace(static_cast<unsigned char>(trimmed.back())))))
        return Differ("trimming", text, trimmed);

    // The C library reads up to the first NUL; the record readers see the same number there.
    const long long wide = std::strtoll(text.c_str(), nullptr, 10);
    const int expectedInt = static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX));
    if (ParseRecordInt(text) != expectedInt)
        return Differ("reading an integer", std::to_string(expectedInt), std::to_string(ParseRecordInt(text)));
    const double expectedDouble = std::strtod(text.c_str(), nullptr);
    const double real = ParseRecordDouble(text);
    if (!(real == expectedDouble || (std::isnan(real) && std::isnan(expectedDouble))))
        return Differ("reading a real number", std::to_string(expectedDouble), std::to_string(real));
    if (std::isfinite(real)) {
        std::string printed(400, '\0');
        printed.resize(static_cast<std::size_t>(std::snprintf(printed.data(), printed.size(), "%f", real)));
        if (FormatRecordDouble(real) != printed)
            return Differ("writing a real number", printed, FormatRecordDouble(real));
    }
    return {};
}

// A record that the entity accepted is written so that the same kind of entity reads it back to
// the very same record; a refused record changes nothing.
template <typename Entity, typename Make>
Failure EntityRecord(std::string_view data, Make make)
{
    const CString record(data);
    Entity entity = make();
    const CString before = entity->SaveToRecord();
    if (!entity->LoadFromRecord(record)) {
        if (entity->SaveToRecord() != before)
            return Differ("a refused record changed the object", before, entity->SaveToRecord());
        return {};
    }
    const CString saved = entity->SaveToRecord();
    Entity again = make();
    if (!again->LoadFromRecord(saved))
        return "the record written was refused: " + Quoted(saved);
    if (again->SaveToRecord() != saved)
        return Differ("reading the record written and writing it again", saved, again->SaveToRecord());
    CString base = record;
    if (!make()->LoadBaseRecord(base))
        return "the base record of an accepted record was refused: " + Quoted(record);
    return {};
}

inline Failure ObjectRecord(std::string_view data)
{
    return EntityRecord<std::unique_ptr<CDiagramEntity>>(data, [] { return std::make_unique<CDiagramEntity>(); });
}

inline Failure SymbolRecord(std::string_view data)
{
    const CString record(data);
    std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromString(record);
    if (!symbol)
        return {};
    // Where the canvas ends the symbol's link lines, whatever the bounds read.
    symbol->GetLinkPoint();
    const CString saved = symbol->SaveToRecord();
    std::unique_ptr<CNetworkSymbol> again = CNetworkSymbol::CreateFromString(saved);
    if (!again)
        return "the record written was refused: " + Quoted(saved);
    if (again->SaveToRecord() != saved)
        return Differ("reading the record written and writing it again", saved, again->SaveToRecord());
    return EntityRecord<std::unique_ptr<CNetworkSymbol>>(data, [] { return std::make_unique<CNetworkSymbol>(0); });
}

inline Failure LinkRecord(std::string_view data)
{
    const CString record(data);
    CNetworkLink link("unchanged", "too");
    if (!link.LoadFromRecord(record)) {
        if (link.m_from != "unchanged" || link.m_to != "too")
            return "a refused record changed the link: " + Quoted(record);
        return {};
    }
    const CString saved = link.SaveToRecord();
    CNetworkLink again;
    if (!again.LoadFromRecord(saved))
        return "the record written was refused: " + Quoted(saved);
    if (again.m_from != link.m_from || again.m_to != link.m_to)
        return Differ("the names read back", link.m_from + "," + link.m_to, again.m_from + "," + again.m_to);
    if (link.Clone()->SaveToRecord() != saved)
        return Differ("a clone's record", saved, link.Clone()->SaveToRecord());
    return {};
}

// A label record read is written so that it reads back to the same link ends and label (unless the
// label holds an escape word, which reads back as its character, as in titles); a refused record
// changes nothing, and no label record is taken for a link record.
inline Failure LinkLabelRecord(std::string_view data)
{
    const CString record(data);
    CNetworkLink link("unchanged", "too", "kept");
    if (!link.LoadLabelFromRecord(record)) {
        if (link.m_from != "unchanged" || link.m_to != "too" || link.m_label != "kept")
            return "a refused label record changed the link: " + Quoted(record);
        return {};
    }
    if (CNetworkLink("a", "b").LoadFromRecord(record))
        return "a label record was read as a link: " + Quoted(record);
    const CString saved = link.SaveLabelToRecord();
    if (link.m_label.empty()) {
        if (!saved.empty())
            return "an empty label was written: " + Quoted(saved);
        return {};
    }
    CNetworkLink again;
    if (!again.LoadLabelFromRecord(saved))
        return "the label record written was refused: " + Quoted(saved);
    if (again.m_from != link.m_from || again.m_to != link.m_to)
        return Differ("the link ends read back", link.m_from + "," + link.m_to, again.m_from + "," + again.m_to);
    if (!HoldsEscapeWord(link.m_label) && again.m_label != link.m_label)
        return Differ("the label read back", link.m_label, again.m_label);
    if (link.Clone()->SaveLabelToRecord() != saved)
        return Differ("a clone's label record", saved, link.Clone()->SaveLabelToRecord());
    return {};
}

inline Failure PaperRecord(std::string_view data)
{
    const CString record(data);
    CDiagramEntityContainer paper;
    paper.SetPaperSize(CSize(3, 4));
    if (!paper.LoadFromRecord(record)) {
        if (paper.GetPaperSize() != CSize(3, 4))
            return "a refused record changed the paper: " + Quoted(record);
        return {};
    }
    if (paper.IsModified())
        return "reading the paper marked the diagram modified";
    CDiagramEntityContainer again;
    if (!again.LoadFromRecord(paper.SaveToRecord()) || again.GetPaperSize() != paper.GetPaperSize())
        return Differ("the paper read back", paper.SaveToRecord(), again.SaveToRecord());
    return {};
}

// The whole map: read, written, read again and written again gives the same bytes; an undo after
// emptying the map gives it back.
inline Failure MapFile(std::string_view data)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, data);
    if (map.IsModified())
        return "a map read counts as modified";
    const CString first = FormatMapFile(map);
    CNetworkEntityContainer again;
    ReadMapFile(again, first);
    const CString second = FormatMapFile(again);
    if (second != first)
        return Differ("saving, loading and saving again", first, second);

    for (int i = 0; CNetworkSymbol* symbol = dynamic_cast<CNetworkSymbol*>(map.GetAt(i)); ++i)
        symbol->GetLinkPoint();
    map.Snapshot();
    map.RemoveAll();
    map.RemoveAllLinks();
    map.SetPaperSize(CSize(1, 1));
    map.Undo();
    if (FormatMapFile(map) != first)
        return Differ("undo after emptying the map", first, FormatMapFile(map));
    return {};
}

// Whatever a file holds, the canvas shows it and lets the user work on it. The first byte chooses
// the zoom and whether the canvas is scrolled to the far corner, the rest is the file. It is drawn
// on a canvas of 400 x 300 pixels with every symbol selected (so with handles), then whatever lies
// under the middle of the window is dragged and the canvas drawn again.
inline Failure MapDrawing(std::string_view data)
{
    static const bool registered = (RegisterNetworkResources(), true);
    (void)registered;
    const double zooms[] = {1.0, 0.25, 2.0, 0.01, 7.5, 0.0};
    const unsigned char choice = data.empty() ? 0 : static_cast<unsigned char>(data[0]);
    FakeWindowSystem system;
    for (int picture : {SYMBOL_MODEM, SYMBOL_CLIENT, SYMBOL_HUB, SYMBOL_INTERNET, SYMBOL_PRINTER, SYMBOL_SERVER})
        system.AddPicture(picture);
    CNetworkEntityContainer map;
    ReadMapFile(map, data.empty() ? data : data.substr(1));
    CNetworkEditor editor;
    if (!editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, &map))
        return "the canvas could not be made";
    editor.SetZoom(zooms[choice % std::size(zooms)]);
    if (choice / std::size(zooms) % 2) {
        editor.OnHScroll(SB_RIGHT, 0, nullptr);
        editor.OnVScroll(SB_BOTTOM, 0, nullptr);
    }
    map.SelectAll();
    editor.RedrawWindow();
    FakeWindowHost* host = FakeWindowSystem::HostOf(editor);
    host->LButtonDown(200, 150);
    host->MouseMove(260, 190, MK_LBUTTON);
    host->LButtonUp(260, 190);
    editor.RedrawWindow();
    return {};
}

}  // namespace reader_properties
