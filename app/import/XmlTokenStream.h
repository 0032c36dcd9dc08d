// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QXmlStreamReader>

class ImportSource;

// The tokens of an imported XML file, fed to Qt's stream reader chunk by chunk. It never reads
// an external entity, a document type or a style sheet: a document type that declares entities
// is refused before any could be expanded, so an entity bomb costs nothing. A malformed file, or
// one that ends before its root element is closed, is an ImportError with the line.
class XmlTokenStream {
public:
    explicit XmlTokenStream(ImportSource& source);

    // The next token; EndDocument once the root element is closed and the file is read.
    QXmlStreamReader::TokenType Next();
    const QXmlStreamReader& Reader() const { return m_reader; }
    // The named attribute of the current start element, as UTF-8.
    std::string Attribute(const char* name) const;

private:
    ImportSource& m_source;
    QXmlStreamReader m_reader;
    int m_depth = 0;
    bool m_rootClosed = false;
    QString m_root;
};
