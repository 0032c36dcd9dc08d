#pragma once

#include <QString>

#include <optional>
#include <string>

// Whole-file reads and atomic writes, with the failure put in words that name the file and the reason.
class FileAccess {
public:
    // The bytes of the file, or nothing with *error set.
    static std::optional<std::string> Read(const QString& path, QString* error);
    // Writes with SafeFileWriter, so that a failure leaves the previous file as it was. False with
    // *error set on failure.
    static bool WriteAtomically(const QString& path, const std::string& bytes, QString* error);
};
