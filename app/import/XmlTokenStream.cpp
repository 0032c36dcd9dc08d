// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/import/XmlTokenStream.h"

#include <algorithm>

#include "network/import/ImportSource.h"

namespace {

// A new document starts at a declaration at the start of a line: "<?xml" and a space (a
// processing instruction such as <?xml-stylesheet?> is none).
constexpr std::string_view kNextDocument = "\n<?xml";

// Where the line break before the next declaration stands, or npos.
std::size_t NextDeclaration(std::string_view text)
{
    // A match that fails the test below is passed over, and the search goes on one character
    // further.
    for (std::size_t at = text.find(kNextDocument); at != std::string_view::npos;
         at = text.find(kNextDocument, at + 1)) {
        const std::size_t after = at + kNextDocument.size();
        // The character after the match must already be there. A match at the very end of the text
        // is left undecided, and TakeBytes holds those bytes back until more arrive.
        if (after < text.size() && std::string_view(" \t\r\n").find(text[after]) != std::string_view::npos)
            return at;
    }
    return std::string_view::npos;
}

}  // namespace

XmlTokenStream::XmlTokenStream(ImportSource& source) : m_source(source)
{
    Start();
}

void XmlTokenStream::Start()
{
    // Only what belongs to one document is reset. m_held, m_fileRead and m_linesFed belong to the
    // file, and m_held may already carry the beginning of the next document.
    m_reader.clear();
    m_reader.setNamespaceProcessing(false);
    m_documentRead = false;
    m_depth = 0;
    m_rootClosed = false;
    m_root.clear();
}

std::string XmlTokenStream::TakeBytes()
{
    while (!m_documentRead) {
        if (!m_fileRead) {
            const std::string_view chunk = m_source.NextChunk();
            // An empty chunk means the end of the file; the source is not asked again after it.
            m_fileRead = chunk.empty();
            m_held += chunk;
        }
        const std::size_t next = NextDeclaration(m_held);
        std::size_t take = m_held.size();
        if (next != std::string::npos) {
            // The line break goes to the document that ends here, so that the next one begins with
            // its declaration, before which XML allows nothing.
            take = next + 1;
            m_documentRead = true;
        } else if (!m_fileRead) {
            // The end of the chunk may be the start of a declaration: kept for the next one.
            take = m_held.size() - std::min(m_held.size(), kNextDocument.size());
        }
        // Empty bytes tell Feed that the document is over, so a chunk too short to release
        // anything must fetch another one first. With 6 bytes held back, a chunk of 4 gives none.
        if (take == 0 && !m_fileRead)
            continue;
        std::string bytes = m_held.substr(0, take);
        m_held.erase(0, take);
        m_linesFed += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        return bytes;
    }
    return {};
}

bool XmlTokenStream::Feed()
{
    const std::string bytes = TakeBytes();
    m_reader.addData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !bytes.empty();
}

QXmlStreamReader::TokenType XmlTokenStream::Next()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        switch (token) {
        case QXmlStreamReader::Invalid:
            // Running out of bytes is the one error the reader recovers from: once Feed has added
            // more, readNext goes on where it stopped.
            if (m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                m_source.Fail(Line(), "not well-formed XML: " + m_reader.errorString().toStdString());
            if (Feed())
                continue;
            // With no bytes left, a closed root makes this the regular end; otherwise the document
            // was cut short.
            if (m_rootClosed)
                return QXmlStreamReader::EndDocument;
            m_source.Fail(Line(), m_root.isEmpty() ? std::string("the XML ends before its first element")
                                                   : "the file ends before </" + m_root.toStdString() +
                                                         ">: it was cut short");
        case QXmlStreamReader::DTD:
            // Qt lists only unparsed external entities here, so the text of the document type is
            // searched as well. A plain document type passes and is left out of the tokens.
            if (!m_reader.entityDeclarations().isEmpty() || m_reader.text().contains(QLatin1String("<!ENTITY")))
                m_source.Fail(Line(), "the XML declares entities, which no import needs; it is refused");
            continue;
        case QXmlStreamReader::EndDocument:
            // The reader may end before it has seen the rest of the document, which can only be
            // white space before the next one.
            for (std::string rest = TakeBytes(); !rest.empty(); rest = TakeBytes())
                if (rest.find_first_not_of(" \t\r\n") != std::string::npos)
                    m_source.Fail(Line(), "not well-formed XML: Extra content at end of document.");
            // Emptying the document above also brings m_linesFed and m_documentRead up to date,
            // which StartNextDocument relies on.
            return token;
        case QXmlStreamReader::StartElement:
            if (m_depth++ == 0)
                m_root = m_reader.name().toString();
            return token;
        case QXmlStreamReader::EndElement:
            // True only when the root itself closes; the end of an inner element leaves the depth
            // above 0.
            m_rootClosed = --m_depth == 0;
            return token;
        default:
            return token;
        }
    }
}

bool XmlTokenStream::StartNextDocument()
{
    if (!m_documentRead)
        return false;
    // The reader counts from 1 again in the next document. If 10 line breaks were fed before it,
    // its first line is reported as 10 + 1 = 11.
    m_lineBase = m_linesFed;
    Start();
    return true;
}

// A missing attribute gives an empty string, the same as an empty one.
std::string XmlTokenStream::Attribute(const char* name) const
{
    return m_reader.attributes().value(QLatin1String(name)).toString().toStdString();
}

std::size_t XmlTokenStream::Line() const
{
    return m_lineBase + static_cast<std::size_t>(m_reader.lineNumber());
}
