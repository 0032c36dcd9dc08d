// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/merge/MergeCommand.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Calls the merge command in-process on small files in a temporary folder and checks its exit
// code, its error text and what is left in our file. Write makes each input and returns the path
// that Run passes on.
constexpr const char* kBase = "paper:800,600;\r\n"
                              "network_symbol:0.000000,0.000000,32.000000,44.000000,gw,1,0,144;\r\n";

class MergeCommandTest : public testing::Test {
protected:
    std::string Write(const char* name, const std::string& bytes) { return WriteMap(folder, name, bytes); }
    int Run(const std::string& base, const std::string& ours, const std::string& theirs)
    {
        // A test may call Run more than once, so the text of the run before is cleared first.
        errors.str("");
        return MergeCommand::Run(base, ours, theirs, errors);
    }

    QTemporaryDir folder;
    std::ostringstream errors;
};

TEST_F(MergeCommandTest, AnEmptyBaseIsAnEmptyMap)
{
    // Git gives an empty base when both sides added the file.
    const std::string ours = Write("ours.map", kBase);
    // Both sides add the same symbol to nothing, which has to count as agreement and not as a
    // conflict.
    EXPECT_EQ(Run(Write("base.map", ""), ours, Write("theirs.map", kBase)), 0) << errors.str();
    EXPECT_EQ(ReadBytes(QString::fromStdString(ours)), kBase);
}

TEST_F(MergeCommandTest, AFileThatIsNoMapOrIsMissingLeavesOursAsItWas)
{
    const std::string ours = Write("ours.map", kBase);
    // This base has text but no map in it, which is an error, unlike the empty base above.
    EXPECT_EQ(Run(Write("base.map", "<<<<<<< HEAD\n"), ours, Write("theirs.map", kBase)), 1);
    EXPECT_EQ(errors.str(), "tarnwick: \"" + QDir(folder.path()).filePath("base.map").toStdString() + "\" holds no map.\n");
    EXPECT_EQ(Run(Write("base2.map", kBase), ours, QDir(folder.path()).filePath("gone.map").toStdString()), 1);
    const std::string said = errors.str();
    // One line break means one message. Its wording is left open.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ReadBytes(QString::fromStdString(ours)), kBase);
}

}
