// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interchange/SafeXml.h"

#include <cmath>

namespace SafeXml {

// The single step by which the loops over a document advance: ReadText and Skip share one walk
// built on it. A loop that called readNext itself would miss the refusal of a document type.
bool Next(QXmlStreamReader& xml)
{
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::DTD) {
        xml.raiseError(QStringLiteral("a document type declaration is not accepted"));
        return false;
    }
    return !xml.hasError() && token != QXmlStreamReader::EndDocument && token != QXmlStreamReader::Invalid;
}

QString Error(const QXmlStreamReader& xml)
{
    return QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
}

namespace {

// To the end of the element the reader stands at the start of, gathering its text when asked.
bool ReadToEnd(QXmlStreamReader& xml, QString* text)
{
    // Counts the element already open. In <a>x<b>y</b>z</a>, b takes it to 2 and back, </a> to 0,
    // and the text is "xyz".
    int depth = 1;
    while (depth > 0 && Next(xml)) {
        if (xml.isStartElement())
            ++depth;
        else if (xml.isEndElement())
            --depth;
        else if (text && xml.isCharacters())
            *text += xml.text();
    }
    // A document cut off inside the element also ends the loop, with an error set.
    return !xml.hasError();
}

}

bool ReadText(QXmlStreamReader& xml, QString& text)
{
    text.clear();
    return ReadToEnd(xml, &text);
}

bool Skip(QXmlStreamReader& xml) { return ReadToEnd(xml, nullptr); }

std::optional<double> Number(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}
