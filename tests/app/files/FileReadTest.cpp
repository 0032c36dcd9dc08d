// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file: every byte in its place whatever the size, a large file read in parts
// on several threads included; a file whose size the system does not know beforehand read to its
// end; what cannot be read refused with the file and the reason named.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/files/FileAccess.h"

namespace {

// Bytes of every value, no stretch of which repeats another nearby: a part read into the wrong
// place, twice or not at all shows.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 4093) & 0xFF);
    return bytes;
}

QString Written(const QTemporaryDir& folder, const std::string& bytes)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("read.map"));
    std::ofstream(QFile::encodeName(path).constData(), std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

class FileReads : public testing::TestWithParam<std::size_t> {};

TEST_P(FileReads, GiveEveryByteOfTheFileInItsPlace)
{
    const QTemporaryDir folder;
    const std::string bytes = Pattern(GetParam());
    QString error;
    const std::optional<std::string> read = FileAccess::Read(Written(folder, bytes), &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    EXPECT_EQ(read->size(), bytes.size());
    EXPECT_TRUE(*read == bytes);
}

// Empty, one byte, a small map's size, and a file of several parts of 16 MiB, the last one short.
INSTANTIATE_TEST_SUITE_P(Sizes, FileReads,
                         testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{70000},
                                         (std::size_t{50} << 20) + 3));

// The system gives the size of such a file as 0: the read goes on until the file ends.
TEST(FileRead, AFileOfUnknownSizeIsReadToItsEnd)
{
    std::ifstream version("/proc/version", std::ios::binary);
    if (!version)
        GTEST_SKIP() << "no /proc here";
    const std::string expected{std::istreambuf_iterator<char>(version), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(expected.empty());
    QString error;
    const std::optional<std::string> read = FileAccess::Read(QStringLiteral("/proc/version"), &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    EXPECT_EQ(*read, expected);
}

TEST(FileRead, WhatCannotBeReadIsRefusedWithTheReason)
{
    const QTemporaryDir folder;
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("missing.map"));
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {missing, QStringLiteral("Cannot open the file \"%1\": No such file or directory.").arg(missing)},
        {folder.path(), QStringLiteral("Cannot open the file \"%1\": it is a folder.").arg(folder.path())},
    };
    for (const auto& refused : cases) {
        QString error;
        EXPECT_FALSE(FileAccess::Read(refused.path, &error).has_value()) << refused.path.toStdString();
        EXPECT_EQ(error, refused.error);
    }
}

}
