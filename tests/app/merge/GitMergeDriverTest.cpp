// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppTestSupport.h"

namespace {

// Runs real git merges in a temporary repository where git calls the Tarnwick program for every
// .map file. SetUp commits this map on main and starts the branch theirs from that commit. Each
// test then commits one edit of the map on main and another on theirs, goes back to main and
// merges. Both edits start from this same text, so it is the common base that the driver is given.
// The member output holds only what the latest git run said, so it has to be read before the next
// one.
constexpr const char* kBase = "paper:800,600;\r\n"
                              "network_symbol:0.000000,0.000000,32.000000,44.000000,gw,1,0,144;\r\n"
                              "network_symbol:100.000000,0.000000,132.000000,44.000000,sw,2,0,145;\r\n"
                              "network_symbol:200.000000,0.000000,232.000000,44.000000,pc,3,0,139;\r\n"
                              "network_link:1,2;\r\n"
                              "network_link:2,3;\r\n";

// A repository of its own with the merge driver installed as the README shows it, and git kept
// away from the user's own configuration.
class GitMergeDriver : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
            GTEST_SKIP() << "git is not installed";
        // The branch is named here because the tests check out main by name, whatever git's own
        // default is.
        Git({"init", "-q", "-b", "main"});
        // Git needs a name and an address to commit, and the user's own are kept out of reach by
        // the environment set in Git.
        Git({"config", "user.name", "Test"});
        Git({"config", "user.email", "test@example.org"});
        Git({"config", "merge.tarnwick.name", "Tarnwick map merge"});
        // Git replaces %O, %A and %B with files holding the base, our and their versions. It takes
        // the merged map from the %A file and reads a zero exit code as a clean merge.
        Git({"config", "merge.tarnwick.driver", QStringLiteral(TARNWICK_PROGRAM) + " --merge %O %A %B"});
        // Written before the first commit, which adds it, so both branches carry the rule.
        WriteBytes(File(".gitattributes"), "*.map merge=tarnwick\n");
        Commit(kBase, "base");
        // Branched after the base commit, so that commit is where the two sides part.
        Git({"branch", "theirs"});
    }

    QString File(const char* name) const { return QDir(repository.path()).filePath(QString::fromLatin1(name)); }

    // The exit code; what git and the driver said goes to output.
    int Git(const QStringList& arguments)
    {
        QProcess git;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), repository.path());
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GIT_CONFIG_GLOBAL"), QStringLiteral("/dev/null"));
        git.setProcessEnvironment(environment);
        git.setWorkingDirectory(repository.path());
        // Error output is joined to standard output so that the driver's conflict lines reach the
        // output member too.
        git.setProcessChannelMode(QProcess::MergedChannels);
        git.start(QStringLiteral("git"), arguments);
        EXPECT_TRUE(git.waitForFinished(120000));
        output = git.readAll().toStdString();
        return git.exitCode();
    }

    void Commit(const std::string& map, const char* message)
    {
        WriteBytes(File("net.map"), map);
        // A failed assertion here leaves only Commit. The calling test goes on.
        ASSERT_EQ(Git({"add", "net.map", ".gitattributes"}), 0) << output;
        ASSERT_EQ(Git({"commit", "-q", "-m", QString::fromLatin1(message)}), 0) << output;
    }

    static std::string Replace(std::string text, const std::string& from, const std::string& to)
    {
        // Changes the first match only. The text must be there, because replace throws when find
        // gives npos.
        text.replace(text.find(from), from.size(), to);
        return text;
    }

    QTemporaryDir repository;
    std::string output;
};

TEST_F(GitMergeDriver, EditsOfDifferentSymbolsMergeCleanly)
{
    // Ours renames the router; theirs moves the client and links it to the router.
    Commit(Replace(kBase, ",gw,", ",core gw,"), "rename");
    ASSERT_EQ(Git({"checkout", "-q", "theirs"}), 0) << output;
    // Both y values grow by 80, from 0 to 80 and from 44 to 124, so the symbol moves down and
    // keeps its size. The base ends with a line break, so the new link can simply be appended.
    Commit(Replace(kBase, "200.000000,0.000000,232.000000,44.000000", "200.000000,80.000000,232.000000,124.000000") +
               "network_link:3,1;\r\n",
           "move");
    // Back on main, so that the rename is ours and the move is theirs.
    ASSERT_EQ(Git({"checkout", "-q", "main"}), 0) << output;

    EXPECT_EQ(Git({"merge", "-q", "--no-edit", "theirs"}), 0) << output;
    EXPECT_EQ(ReadBytes(File("net.map")), "paper:800,600;\r\n"
                                          "network_symbol:0.000000,0.000000,32.000000,44.000000,core gw,1,0,144;\r\n"
                                          "network_symbol:100.000000,0.000000,132.000000,44.000000,sw,2,0,145;\r\n"
                                          "network_symbol:200.000000,80.000000,232.000000,124.000000,pc,3,0,139;\r\n"
                                          "network_link:1,2;\r\n"
                                          "network_link:2,3;\r\n"
                                          "network_link:3,1;\r\n");
}

TEST_F(GitMergeDriver, ASymbolChangedOnBothSidesIsAConflictThatKeepsOurs)
{
    Commit(Replace(kBase, ",gw,", ",edge,"), "ours");
    ASSERT_EQ(Git({"checkout", "-q", "theirs"}), 0) << output;
    // Symbol 1 gets a name that differs from both the base and ours, which makes the conflict.
    // Symbol 2 changes on this side only.
    Commit(Replace(Replace(kBase, ",gw,", ",border,"), ",sw,", ",core,"), "theirs");
    ASSERT_EQ(Git({"checkout", "-q", "main"}), 0) << output;

    EXPECT_NE(Git({"merge", "-q", "--no-edit", "theirs"}), 0);
    // Checked before the status call below, which replaces output.
    EXPECT_NE(output.find("conflict: symbol 1 (\"edge\") changed in ours, changed in theirs; ours kept\n"), std::string::npos)
        << output;
    // Theirs' other change is taken all the same.
    EXPECT_EQ(ReadBytes(File("net.map")), Replace(Replace(kBase, ",gw,", ",edge,"), ",sw,", ",core,"));
    Git({"status", "--porcelain"});
    // UU is git's mark for a file changed on both sides and still unmerged.
    EXPECT_NE(output.find("UU net.map"), std::string::npos) << output;
}

}
