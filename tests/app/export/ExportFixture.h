// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// A temporary folder for the map and the output of an export, and the exporter run as the
// command line runs it, with what it reports kept for the test.
class ExportFixture : public testing::Test {
protected:
    // A path in the test's folder.
    QString Path(const char* name) const;
    // The arguments must parse as an export; errors holds only what this run reported.
    int Run(const std::vector<std::string>& arguments);

    QTemporaryDir folder;
    std::ostringstream errors;
};
