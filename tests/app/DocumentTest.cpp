// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Answer = UserPrompts::SaveAnswer;

// The link's 0 and 2 match the first number after each symbol's text, not positions in the file:
// with two symbols there is no position 2. The text is in the exact form the app writes, which the
// Save As comparison relies on.
const std::string kTwoSymbols =
    "paper:800,600;\r\n"
    "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n"
    "network_symbol:200.000000,40.000000,232.000000,84.000000,title,2,0,139;\r\n"
    "network_link:0,2;\r\n";

// Base for tests that drive the main frame by command id. The harness starts with one empty
// document titled Tarnwi1, so document counts in the tests include it.
class Documents : public testing::Test {
protected:
    CMainFrame& Frame() { return *app.App().GetMainFrame(); }
    void Command(UINT id)
    {
        Frame().OnCommand(id);
        AppHarness::ProcessEvents();
    }

    AppHarness app;
};

TEST_F(Documents, NewNamesEachMapInTurn)
{
    Command(ID_FILE_NEW);
    Command(ID_FILE_NEW);
    // The starting document plus two new ones, so indexes 1 and 2 are those made here.
    ASSERT_EQ(app.App().GetDocuments().size(), 3u);
    EXPECT_EQ(app.App().GetDocuments()[1]->GetTitle(), "Tarnwi2");
    EXPECT_EQ(app.App().GetDocuments()[2]->GetTitle(), "Tarnwi3");
    EXPECT_EQ(Frame().windowTitle(), "Tarnwick - [Tarnwi3]");
}

// The title after the idle update that follows every input.
QString TitleAfterInput(CMainFrame& frame)
{
    // Called directly, so the title that is read does not depend on when the event loop next falls
    // idle.
    frame.UpdateCommandUI();
    AppHarness::ProcessEvents();
    return frame.windowTitle();
}

TEST_F(Documents, TheTitleShowsUnsavedChangesUntilTheSave)
{
    EXPECT_EQ(TitleAfterInput(Frame()), "Tarnwick - [Tarnwi1]");
    app.Place(ID_ADD_SERVER, 40, 40);
    EXPECT_EQ(TitleAfterInput(Frame()), "Tarnwick - [Tarnwi1 *]");
    // The document has no file yet, so Save needs a name; the proposal checked below is its title
    // with .map added.
    app.Prompts().saveFileNames.push_back(app.Path("net.map"));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(app.Prompts().saveFileProposals, QStringList({"Tarnwi1.map"})) << "a name ending in .map";
    EXPECT_EQ(TitleAfterInput(Frame()), "Tarnwick - [net.map]");
    app.Place(ID_ADD_CLIENT, 200, 40);
    EXPECT_EQ(TitleAfterInput(Frame()), "Tarnwick - [net.map *]");
}

TEST_F(Documents, SaveOfANewMapAsksForANameWritesTheFileAndRemembersIt)
{
    app.Place(ID_ADD_SERVER, 40, 40);
    ASSERT_TRUE(app.ActiveDocument()->m_map.IsModified());
    QString path = app.Path("first.map");
    app.Prompts().saveFileNames.push_back(path);
    Command(ID_FILE_SAVE);

    std::string bytes = ReadBytes(path);
    // rfind with position 0 can match just at the start, so this is a prefix test. The symbol
    // placed at 40,40 spans to 72,84, which makes it 32 wide and 44 high; the fields after that
    // are left open.
    EXPECT_EQ(bytes.rfind("paper:0,0;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,", 0), 0u) << bytes;
    EXPECT_FALSE(app.ActiveDocument()->m_map.IsModified());
    EXPECT_EQ(app.ActiveDocument()->GetTitle(), "first.map");
    EXPECT_EQ(Frame().windowTitle(), "Tarnwick - [first.map]");
    // Read from the settings store rather than from the app's own list, which shows that the name
    // was recorded at the save.
    EXPECT_EQ(QSettings().value("Recent File List/File1").toString(), path);

    // A second Save goes to the same file without asking.
    app.Place(ID_ADD_CLIENT, 200, 40);
    Command(ID_FILE_SAVE);
    // The first Save used up the single queued name. The client's record ending in 139 then shows
    // that the second Save reached the same file.
    EXPECT_TRUE(app.Prompts().saveFileNames.empty());
    EXPECT_NE(ReadBytes(path).find(",139;\r\n"), std::string::npos);
}

TEST_F(Documents, OpenReadsTheMapAndAFileOpenTwiceIsActivated)
{
    QString path = app.Path("two.map");
    WriteBytes(path, kTwoSymbols);
    // One name for each of the two Open commands below, both for the same file.
    app.Prompts().openFileNames = {path, path};
    Command(ID_FILE_OPEN);
    CTarnwickDoc* opened = app.ActiveDocument();
    ASSERT_EQ(opened->GetTitle(), "two.map");
    EXPECT_EQ(opened->m_map.GetSize(), 2);
    EXPECT_EQ(opened->m_map.GetLinkCount(), 1);
    EXPECT_EQ(opened->m_map.GetPaperSize(), CSize(800, 600));
    EXPECT_FALSE(opened->m_map.IsModified());

    // Makes another document active, so the second Open has to bring the first one back to pass.
    // The three documents are the starting one, two.map and this new one.
    Command(ID_FILE_NEW);
    Command(ID_FILE_OPEN);
    EXPECT_EQ(app.ActiveDocument(), opened);
    EXPECT_EQ(app.App().GetDocuments().size(), 3u);

    // Saved again unchanged, the file keeps its bytes.
    app.Prompts().saveFileNames.push_back(app.Path("again.map"));
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ReadBytes(app.Path("again.map")), kTwoSymbols);
}

TEST_F(Documents, TheRecentFileListKeepsTheLastFourNewestFirstAcrossRuns)
{
    // Five files for a list of four: a.map, opened first, drops out.
    for (const char* name : {"a.map", "b.map", "c.map", "d.map", "e.map"}) {
        WriteBytes(app.Path(name), kTwoSymbols);
        app.App().OpenDocumentFile(app.Path(name));
    }
    QStringList expected = {app.Path("e.map"), app.Path("d.map"), app.Path("c.map"), app.Path("b.map")};
    EXPECT_EQ(app.App().GetRecentFiles().Files(), expected);
    EXPECT_EQ(app.App().GetRecentFiles().MenuText(0), "&1 e.map");

    // The first harness is still alive here, so the list must have been stored while files were
    // being opened and not at exit.
    AppHarness second;
    EXPECT_EQ(second.App().GetRecentFiles().Files(), expected);
    // The index counts from 0 at the newest: e.map, d.map, then c.map.
    second.App().OpenRecentFile(2);
    EXPECT_EQ(second.ActiveDocument()->GetTitle(), "c.map");
}

// An answer to the question about unsaved changes, with the outcome expected for the document and
// for the file.
struct CloseCase {
    Answer answer;
    bool closed;
    bool saved;
};

// Documents already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CloseAnswers : public Documents, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseAnswers, CloseOfAModifiedMapAsksAndFollowsTheAnswer)
{
    const CloseCase& c = GetParam();
    app.Place(ID_ADD_HUB, 60, 60);
    app.Prompts().saveAnswers.push_back(c.answer);
    // Queued for each answer, so the file's existence afterwards depends on the answer alone. With
    // Yes the name is needed, as the map has not been saved before.
    app.Prompts().saveFileNames.push_back(app.Path("closed.map"));
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(app.Prompts().saveQuestions, QStringList({"Tarnwi1"}));
    // There is a single document, so an empty list means that it was closed.
    EXPECT_EQ(app.App().GetDocuments().empty(), c.closed);
    EXPECT_EQ(QFile::exists(app.Path("closed.map")), c.saved);
    if (!c.closed) {
        EXPECT_TRUE(app.ActiveDocument()->m_map.IsModified());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseAnswers,
                         testing::Values(CloseCase{Answer::Yes, true, true}, CloseCase{Answer::No, true, false},
                                         CloseCase{Answer::Cancel, false, false}));

TEST_F(Documents, AnUnchangedMapClosesWithoutAQuestion)
{
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(app.Prompts().saveQuestions.isEmpty());
    EXPECT_TRUE(app.App().GetDocuments().empty());
}

TEST_F(Documents, ExitAsksAboutEveryModifiedMapAndACancelStopsIt)
{
    // The first two maps are modified and the third is not, so a complete exit asks two questions.
    app.Place(ID_ADD_SERVER, 40, 40);
    Command(ID_FILE_NEW);
    app.Place(ID_ADD_CLIENT, 40, 40);
    Command(ID_FILE_NEW);

    app.Prompts().saveAnswers = {Answer::No, Answer::Cancel};
    // QWidget::close returns false when the close event is refused. The first map was answered No
    // and is still open afterwards, so no document may be closed until the questions have been
    // answered.
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(app.Prompts().saveQuestions, QStringList({"Tarnwi1", "Tarnwi2"}));
    EXPECT_EQ(app.App().GetDocuments().size(), 3u);

    // The refused exit kept both maps modified, so they are asked about again and need fresh
    // answers.
    app.Prompts().saveAnswers = {Answer::No, Answer::No};
    EXPECT_TRUE(Frame().close());
    AppHarness::ProcessEvents();
    EXPECT_TRUE(app.App().GetDocuments().empty());
}

TEST_F(Documents, AFailedSaveKeepsThePreviousFileReportsItAndTheMapStaysModified)
{
    QString path = app.Path("kept.map");
    WriteBytes(path, kTwoSymbols);
    app.App().OpenDocumentFile(path);
    CTarnwickDoc& document = *app.ActiveDocument();
    app.Place(ID_ADD_PRINTER, 300, 300);

    // No file may grow past a few bytes now, so the new contents cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    // Lowers the soft limit alone, because a process without privileges can raise that again up to
    // the hard limit. Sixteen bytes are just the length of "paper:800,600;\r\n", so no symbol
    // record fits.
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    Command(ID_FILE_SAVE);
    // The limit holds for the whole process, so it is lifted before the checks and before other
    // files are written.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_EQ(ReadBytes(path), kTwoSymbols);
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_TRUE(app.Prompts().errors[0].contains(path)) << app.Prompts().errors[0].toStdString();
    EXPECT_TRUE(document.m_map.IsModified());

    app.Prompts().saveAnswers.push_back(Answer::No);
    Command(ID_FILE_CLOSE);
    // The question shows that the document still counts as unsaved and still goes by its old file
    // name.
    EXPECT_EQ(app.Prompts().saveQuestions, QStringList({"kept.map"}));
}

TEST_F(Documents, FileErrorsNameTheFileAndTheReason)
{
    app.App().OpenDocumentFile(app.Path("missing.map"));
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_EQ(app.Prompts().errors[0],
              QStringLiteral("Cannot open the file \"%1\": No such file or directory.").arg(app.Path("missing.map")));

    app.Prompts().saveFileNames.push_back(app.Path("no-folder/x.map"));
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(app.Prompts().errors.size(), 2);
    // Just the start is compared; the system's reason after the colon is left open here, unlike in
    // the check for the missing file.
    EXPECT_TRUE(app.Prompts().errors[1].startsWith(
        QStringLiteral("Cannot write the file \"%1\": ").arg(app.Path("no-folder/x.map"))));
    // A failed Save As must not give the document the name it could not write.
    EXPECT_EQ(app.ActiveDocument()->GetTitle(), "Tarnwi1");
}

TEST_F(Documents, OpenRefusesWhatIsNotAMapFileWithAMessageAndOpensNothing)
{
    // A plain blocking open of a pipe without a writer waits for one, so an app that tried it
    // would hang this test instead of failing it.
    ASSERT_EQ(mkfifo(app.Path("open-pipe").toLocal8Bit().constData(), 0600), 0);
    HugeSparseFile huge;
    // The reason holds the text between "Cannot " and the final full stop, so a case can say
    // either "open" or "read".
    struct Case {
        QString path;
        QString reason;
    };
    std::vector<Case> cases = {
        {QStringLiteral("/dev/zero"), QStringLiteral("open the file \"/dev/zero\": it is a device, not a file")},
        {app.Path("open-pipe"), QStringLiteral("open the file \"%1\": it is a pipe, not a file").arg(app.Path("open-pipe"))},
    };
    // With an empty path there is no file to try, and the case is left out.
    if (!huge.Path().isEmpty())
        cases.push_back({huge.Path(), QStringLiteral("read the file \"%1\": not enough memory to read it").arg(huge.Path())});
    for (const Case& c : cases) {
        // Cleared so that the comparison below sees the message of the present case alone.
        app.Prompts().errors.clear();
        app.Prompts().openFileNames.push_back(c.path);
        Command(ID_FILE_OPEN);
        EXPECT_EQ(app.Prompts().errors, QStringList({QStringLiteral("Cannot %1.").arg(c.reason)}));
        EXPECT_EQ(app.App().GetDocuments().size(), 1u) << c.path.toStdString();
        EXPECT_EQ(app.ActiveDocument()->GetTitle(), "Tarnwi1");
    }
    QFile::remove(app.Path("open-pipe"));
}

// File contents to open, and whether the app must ask before treating them as an empty map. The
// bytes are a std::string because they may contain null characters.
struct NoMapCase {
    const char* name;
    std::string bytes;
    bool asked;
};

void PrintTo(const NoMapCase& c, std::ostream* os) { *os << c.name; }

// Runs File > Open on one table row; its two tests differ in the answer given to the question.
class OpenWithoutMap : public testing::TestWithParam<NoMapCase> {
protected:
    // Opens the case's file with File > Open, answering OK or Cancel if asked.
    QString Open(bool ok)
    {
        const QString path = app.Path(QStringLiteral("%1.bin").arg(GetParam().name));
        WriteBytes(path, GetParam().bytes);
        // Queued also for rows that should not ask; whether a question came is judged from
        // okCancelQuestions.
        app.Prompts().okCancelAnswers.push_back(ok);
        app.Prompts().openFileNames.push_back(path);
        app.App().GetMainFrame()->OnCommand(ID_FILE_OPEN);
        AppHarness::ProcessEvents();
        return path;
    }

    AppHarness app;
};

TEST_P(OpenWithoutMap, AsksFirstWhenNoLineIsARecordAndCancelOpensNothing)
{
    const QString path = Open(false);
    const QStringList expected = {
        QStringLiteral("\"%1\" holds no map; opening it as an empty map, saving will replace it.").arg(path)};
    EXPECT_EQ(app.Prompts().okCancelQuestions, GetParam().asked ? expected : QStringList());
    EXPECT_TRUE(app.Prompts().errors.isEmpty());
    // The starting document counts as one, so a cancelled open leaves 1 and a row opened without a
    // question gives 2.
    EXPECT_EQ(app.App().GetDocuments().size(), GetParam().asked ? 1u : 2u);
    EXPECT_EQ(app.ActiveDocument()->GetPathName() == path, !GetParam().asked);
    // Neither opening nor cancelling may touch the file; it can be replaced just by a later save.
    EXPECT_EQ(ReadBytes(path), GetParam().bytes);
}

TEST_P(OpenWithoutMap, OkOpensItAsTheMapItReadsAs)
{
    const QString path = Open(true);
    ASSERT_EQ(app.App().GetDocuments().size(), 2u);
    CTarnwickDoc& document = *app.ActiveDocument();
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_FALSE(document.m_map.IsModified());
    // Holds for OneLinkAmongNoise too: its link record is enough to avoid the question but adds no
    // symbol.
    EXPECT_EQ(document.m_map.GetSize(), 0);
}

// One recognized record is enough to open without asking, even among noise, and so is a file of no
// bytes, while blank lines alone do ask. Program passes its length of 24 because the string would
// otherwise end at the first null, and its literal is split after \x7f because the E that follows
// would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenWithoutMap,
    testing::Values(NoMapCase{"Program", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0", 24) + std::string(4000, '\x90'), true},
                    NoMapCase{"Prose", "Dear map,\r\nyou are not one.\r\n", true},
                    NoMapCase{"BlankLines", "\r\n\r\n", true},
                    NoMapCase{"OtherRecordsOnly", "basic:1,2,3,4,t,n,0;\r\n", true},
                    NoMapCase{"Empty", "", false},
                    NoMapCase{"PaperOnly", "paper:0,0;\r\n", false},
                    NoMapCase{"OneLinkAmongNoise", "noise\r\nnetwork_link:a,b;\r\n\x01\x02\r\n", false}),
    [](const testing::TestParamInfo<NoMapCase>& info) { return std::string(info.param.name); });

}
