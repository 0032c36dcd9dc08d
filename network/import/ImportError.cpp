// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/ImportError.h"

namespace {

std::string Compose(const std::string& file, std::size_t line, const std::string& reason)
{
    std::string message = file + ": ";
    if (line > 0)
        message += "line " + std::to_string(line) + ": ";
    return message + reason;
}

}  // namespace

ImportError::ImportError(const std::string& file, std::size_t line, const std::string& reason)
    : std::runtime_error(Compose(file, line, reason)), m_line(line)
{
}
