// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/CsvReader.h"

#include "network/import/ImportSource.h"

// Runs a state machine over the source, one byte at a time. Next fetches chunks and feeds them to
// Take, which fills the current field; EndField adds it to the record, and EndRecord closes the
// record for Next to hand out. The state lives in members, so a field, a doubled quote or a CR LF
// pair may span two chunks.
CsvReader::CsvReader(ImportSource& source, std::size_t maxRecordBytes)
    : m_source(source), m_maxRecordBytes(maxRecordBytes)
{
}

bool CsvReader::Next(std::vector<std::string>& fields)
{
    for (;;) {
        if (m_chunk.empty() && !m_atEnd) {
            m_chunk = m_source.NextChunk();
            m_atEnd = m_chunk.empty();
        }
        if (m_atEnd) {
            if (m_state == State::Quoted)
                m_source.Fail(m_recordLine, "a quoted field is not closed before the end of the file");
            // Ends a last record that has no line break after it. The call after that finds no
            // bytes and returns false.
            if (!EndRecord())
                return false;
        } else {
            const char c = m_chunk.front();
            m_chunk.remove_prefix(1);
            if (!Take(c))
                continue;
        }
        fields = std::move(m_fields);
        m_fields.clear();
        return true;
    }
}

bool CsvReader::Take(char c)
{
    // A CR ends the record at once, so the LF of its pair must neither count a line nor end
    // another record. Inside quotes both bytes are kept.
    const bool lineFeedOfPair = c == '\n' && m_afterCarriageReturn;
    m_afterCarriageReturn = c == '\r';
    if (c == '\n' || c == '\r') {
        if (!lineFeedOfPair)
            ++m_line;
        if (m_state != State::Quoted)
            return !lineFeedOfPair && EndRecord();
    }
    if (m_recordBytes == 0)
        m_recordLine = m_line;
    if (++m_recordBytes > m_maxRecordBytes)
        m_source.Fail(m_recordLine, "a record is longer than " + std::to_string(m_maxRecordBytes >> 20) +
                                        " MiB, more than any list holds");
    switch (m_state) {
    case State::FieldStart:
        if (c == '"') {
            m_state = State::Quoted;
            return false;
        }
        m_state = State::Unquoted;
        // A comma as the first byte is handled below as well and ends an empty field.
        [[fallthrough]];
    case State::Unquoted:
        if (c == ',')
            EndField();
        else
            m_field += c;
        return false;
    case State::Quoted:
        if (c == '"')
            m_state = State::QuoteInQuoted;
        else
            m_field += c;
        return false;
    case State::QuoteInQuoted:
        if (c == '"') {
            m_field += c;
            m_state = State::Quoted;
        } else if (c == ',') {
            EndField();
        } else {
            // Text after a closing quote is kept, as spreadsheets do.
            m_field += c;
            m_state = State::Unquoted;
        }
        return false;
    }
    return false;
}

void CsvReader::EndField()
{
    m_fields.push_back(std::move(m_field));
    m_field.clear();
    m_state = State::FieldStart;
}

bool CsvReader::EndRecord()
{
    // No bytes means an empty line, which is no record. A line of just two quotes has two bytes
    // and gives one empty field.
    if (m_recordBytes == 0)
        return false;
    EndField();
    m_recordBytes = 0;
    m_returnedLine = m_recordLine;
    return true;
}
