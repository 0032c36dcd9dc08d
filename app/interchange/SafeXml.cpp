// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interchange/SafeXml.h"

namespace SafeXml {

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

bool ReadText(QXmlStreamReader& xml, QString& text)
{
    text.clear();
    int depth = 1;
    while (depth > 0 && Next(xml)) {
        if (xml.isStartElement())
            ++depth;
        else if (xml.isEndElement())
            --depth;
        else if (xml.isCharacters())
            text += xml.text();
    }
    return !xml.hasError();
}

bool Skip(QXmlStreamReader& xml)
{
    int depth = 1;
    while (depth > 0 && Next(xml)) {
        if (xml.isStartElement())
            ++depth;
        else if (xml.isEndElement())
            --depth;
    }
    return !xml.hasError();
}

}
