// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QXmlStreamReader>

#include <cstddef>
#include <optional>
#include <string_view>

// The rules every reader of outside XML keeps: a document type (and with it any entity
// declaration, internal or external) is refused before anything in it is used, so no entity is
// ever expanded or fetched; a document is at most kMaxBytes long.
namespace SafeXml {

inline constexpr std::size_t kMaxBytes = std::size_t{1} << 30;

// Reads the next token; false at the end of the document, on an error, and at a document type
// declaration, for which it raises an error.
bool Next(QXmlStreamReader& xml);

// The reader's error as the one line the user sees: what went wrong and where.
QString Error(const QXmlStreamReader& xml);

// The text of the element the reader stands at the start of, to its end, markup inside it skipped;
// false when the document breaks meanwhile.
bool ReadText(QXmlStreamReader& xml, QString& text);

// Skips the element the reader stands at the start of, up to its end.
bool Skip(QXmlStreamReader& xml);

// What a visitor of ForEachInside did with the element it was shown.
enum class Visit {
    Enter,  // look inside it: its children are shown in turn
    Read,   // it read the element to its end itself
    Fail,   // the reading stops, failed
};

// Shows visit(name) the start of every element inside the one the reader stands at the start of,
// at any depth, up to that element's end; false when the document breaks or visit fails.
template <typename Visitor>
bool ForEachInside(QXmlStreamReader& xml, Visitor visit)
{
    int depth = 1;
    while (depth > 0 && Next(xml)) {
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        switch (visit(xml.name())) {
        case Visit::Enter: ++depth; break;
        case Visit::Read: break;
        case Visit::Fail: return false;
        }
    }
    return !xml.hasError();
}

// A finite number written in the text, as XML files write them ("." as the point); none otherwise.
std::optional<double> Number(QStringView text);

}
