// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ImportSource;

// The records of a comma-separated file as its common form has them: fields split at commas,
// a field in double quotes may hold commas, line breaks and "" for a quote; records end at CR LF,
// LF or a lone CR; empty lines are skipped. It reads the source chunk by chunk and holds one
// record at a time, refusing a record longer than the limit.
class CsvReader {
public:
    static constexpr std::size_t kMaxRecordBytes = std::size_t{16} << 20;

    explicit CsvReader(ImportSource& source, std::size_t maxRecordBytes = kMaxRecordBytes);

    // The next record's fields; false once the file has none left.
    bool Next(std::vector<std::string>& fields);
    // The line the record last returned begins on.
    std::size_t RecordLine() const { return m_returnedLine; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    // Takes one byte; true when it ended a record.
    bool Take(char c);
    void EndField();
    bool EndRecord();

    ImportSource& m_source;
    std::size_t m_maxRecordBytes;
    std::string_view m_chunk;
    bool m_atEnd = false;
    State m_state = State::FieldStart;
    bool m_afterCarriageReturn = false;
    std::string m_field;
    std::vector<std::string> m_fields;
    std::size_t m_recordBytes = 0;
    std::size_t m_line = 1;
    std::size_t m_recordLine = 1;  // where the record being read began
    std::size_t m_returnedLine = 1;
};
