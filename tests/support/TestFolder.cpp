// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestFolder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

// Gives each instance an empty folder under the system's temporary directory, named from the
// process id and a counter so that parallel test processes and several instances in one process
// stay apart.
TestFolder::TestFolder()
{
    static std::atomic<int> count{0};
    m_folder = std::filesystem::temp_directory_path() /
               ("tarnwick-test-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

TestFolder::~TestFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string TestFolder::Write(const std::string& name, std::string_view bytes) const
{
    const std::string path = Path(name);
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, which leaves the stream failed.
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TestFolder::Path(const std::string& name) const
{
    return (m_folder / name).string();
}
