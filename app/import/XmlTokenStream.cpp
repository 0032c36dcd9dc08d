// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import/XmlTokenStream.h"

#include "network/import/ImportSource.h"

XmlTokenStream::XmlTokenStream(ImportSource& source) : m_source(source)
{
    m_reader.setNamespaceProcessing(false);
}

QXmlStreamReader::TokenType XmlTokenStream::Next()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        const auto line = static_cast<std::size_t>(m_reader.lineNumber());
        switch (token) {
        case QXmlStreamReader::Invalid:
            if (m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                m_source.Fail(line, "not well-formed XML: " + m_reader.errorString().toStdString());
            if (const std::string_view chunk = m_source.NextChunk(); !chunk.empty()) {
                m_reader.addData(QByteArray(chunk.data(), static_cast<qsizetype>(chunk.size())));
                continue;
            }
            if (m_rootClosed)
                return QXmlStreamReader::EndDocument;
            m_source.Fail(line, m_root.isEmpty() ? std::string("the XML ends before its first element")
                                                 : "the file ends before </" + m_root.toStdString() +
                                                       ">: it was cut short");
        case QXmlStreamReader::DTD:
            if (!m_reader.entityDeclarations().isEmpty() || m_reader.text().contains(QLatin1String("<!ENTITY")))
                m_source.Fail(line, "the XML declares entities, which no import needs; it is refused");
            continue;
        case QXmlStreamReader::StartElement:
            if (m_depth++ == 0)
                m_root = m_reader.name().toString();
            return token;
        case QXmlStreamReader::EndElement:
            m_rootClosed = --m_depth == 0;
            return token;
        default:
            return token;
        }
    }
}

std::string XmlTokenStream::Attribute(const char* name) const
{
    return m_reader.attributes().value(QLatin1String(name)).toString().toStdString();
}
