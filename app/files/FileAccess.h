// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string>

// Whole-file reads and atomic writes, with the failure put in words that name the file and the reason.
class FileAccess {
public:
    // The bytes of the file, or nothing with *error set. Only a regular file is read: a folder,
    // a device or a pipe is refused without waiting for it.
    static std::optional<std::string> Read(const QString& path, QString* error);
    // The error of a file too large for the memory there is.
    static QString NotEnoughMemory(const QString& path);
    // What is wrong with a file that has bytes but not one line of a map: "\"PATH\" holds no map".
    static QString HoldsNoMap(const QString& path);
    // Writes with SafeFileWriter, so that a failure leaves the previous file as it was. False with
    // *error set on failure.
    static bool WriteAtomically(const QString& path, const std::string& bytes, QString* error);
};
