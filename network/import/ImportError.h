// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// Why a file could not be imported, as the one line the user reads: "FILE: line N: REASON", or
// "FILE: REASON" where no line is known. An import that meets one leaves the map as it was.
class ImportError : public std::runtime_error {
public:
    ImportError(const std::string& file, std::size_t line, const std::string& reason);

    std::size_t Line() const { return m_line; }  // 0 where no line is known

private:
    std::size_t m_line;
};
