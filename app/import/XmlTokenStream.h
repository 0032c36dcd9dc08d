// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QXmlStreamReader>

#include <cstddef>
#include <string>

class ImportSource;

// The tokens of an imported XML file, fed to Qt's stream reader chunk by chunk. It never reads
// an external entity, a document type or a style sheet: a document type that declares entities
// is refused before any could be expanded, so an entity bomb costs nothing. A malformed file, or
// one that ends before its root element is closed, is an ImportError with the line.
//
// A file may hold several documents one after the other, as the outputs of one program run on
// several hosts written into one file are: each new one begins with its XML declaration at the
// start of a line, the one place where "<?xml" may stand.
class XmlTokenStream {
public:
    explicit XmlTokenStream(ImportSource& source);

    // The next token; EndDocument once the document's root element is closed and its text read.
    QXmlStreamReader::TokenType Next();
    // After EndDocument: starts the file's next document; false when there is none.
    bool StartNextDocument();
    const QXmlStreamReader& Reader() const { return m_reader; }
    // The named attribute of the current start element, as UTF-8.
    std::string Attribute(const char* name) const;
    // The line of the file the reader is on.
    std::size_t Line() const;

private:
    // The document's next bytes from the file, each line counted; empty at the document's end.
    std::string TakeBytes();
    // Hands the reader the document's next bytes; false at the document's end.
    bool Feed();
    void Start();

    ImportSource& m_source;
    QXmlStreamReader m_reader;
    // Bytes read from the file that the reader has not been given: the end of the last chunk
    // (which may hold the start of a declaration), or a next document's beginning.
    std::string m_held;
    bool m_fileRead = false;
    bool m_documentRead = false;  // the next document's declaration was found
    std::size_t m_lineBase = 0;  // lines of the documents before this one
    std::size_t m_linesFed = 0;
    int m_depth = 0;
    bool m_rootClosed = false;
    QString m_root;
};
