// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

// The import as a person uses it: File > Import... in the window, and --import on the command line.
namespace {

// Runs the import from both of its entrances and checks the resulting map and the message given.
// The command line tests start the built program as a process of its own, then read the map it
// exported back with ReadMapFile. The window tests run the application inside the test through
// AppHarness, whose prompts supply the file names and record what would have been shown. Both use
// recorded scans and reports from the data folder.
QString Recorded(const char* name)
{
    return QStringLiteral(TARNWICK_SOURCE_DIR "/tests/app/import/data/") + QLatin1String(name);
}

std::string ReadFile(const QString& path)
{
    // An unreadable file gives a text of its own, so comparing it with a real map fails visibly.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(missing)");
}

struct ProgramRun {
    // Stays -1 when the program did not finish, which no test here accepts.
    int exitCode = -1;
    // Standard error, which carries the summary of a successful import as well as the message of a
    // failed one.
    std::string errors;
};

ProgramRun Tarnwick(const QStringList& arguments)
{
    QProcess program;
    program.start(QStringLiteral(TARNWICK_PROGRAM), arguments);
    ProgramRun run;
    // Waits up to two minutes. On a timeout the run is returned as it began, and the QProcess
    // destructor kills a program still running.
    if (!program.waitForFinished(120000))
        return run;
    run.exitCode = program.exitCode();
    run.errors = program.readAllStandardError().toStdString();
    return run;
}

CNetworkSymbol* Titled(const CNetworkEntityContainer& map, const CString& title)
{
    // The cast passes over entities that are not symbols. The first symbol with the title wins,
    // and nullptr means there is none.
    for (int i = 0; i < map.GetSize(); ++i)
        if (auto* symbol = dynamic_cast<CNetworkSymbol*>(map.GetAt(i)); symbol && symbol->GetTitle() == title)
            return symbol;
    return nullptr;
}

TEST(ImportCommandLine, AScanGivesASymbolPerHostAndHopAndImportingAgainChangesNoByte)
{
    QTemporaryDir folder;
    const QString out = folder.filePath("out.map");
    const ProgramRun first = Tarnwick({"--import", Recorded("nmap-routed.xml"), "--export", out});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(first.errors, "4 devices added, 0 updated, 3 links added\n");
    CNetworkEntityContainer map;
    ReadMapFile(map, ReadFile(out));
    // Links are counted apart from the size: four symbols and three links give 4 here, not 7.
    ASSERT_EQ(map.GetSize(), 4);
    EXPECT_EQ(map.GetLinkCount(), 3);
    const CNetworkSymbol* router = Titled(map, "192.0.2.254");
    ASSERT_TRUE(router);
    EXPECT_EQ(router->GetSymbol(), 144);
    EXPECT_EQ(router->GetProperty("address"), "192.0.2.254");
    EXPECT_TRUE(map.FindLink(router, Titled(map, "198.51.100.10")));
    EXPECT_TRUE(map.FindLink(router, Titled(map, "this host")));

    const QString again = folder.filePath("again.map");
    // The map from the first run is opened as the starting point, so the same scan now meets its
    // own devices and links and must add nothing.
    const ProgramRun second = Tarnwick({"--import", Recorded("nmap-routed.xml"), "--export", again, out});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(second.errors, "0 devices added, 0 updated, 0 links added\n");
    EXPECT_EQ(ReadFile(again), ReadFile(out));
}

TEST(ImportCommandLine, LldpOfHostsReportingEachOtherGivesLinksWithBothPortNames)
{
    QTemporaryDir folder;
    const QString out = folder.filePath("out.map");
    const ProgramRun run = Tarnwick({"--import", Recorded("lldp-alpha.json"), "--import", Recorded("lldp-beta.json"),
                              "--import", Recorded("lldp-gamma.xml"), "--export", out, "--format", "map"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "3 devices added, 0 updated, 2 links added\n");
    CNetworkEntityContainer map;
    ReadMapFile(map, ReadFile(out));
    const CNetworkSymbol* alpha = Titled(map, "alpha");
    const CNetworkSymbol* beta = Titled(map, "beta");
    ASSERT_TRUE(alpha && beta);
    // Alpha's and beta's reports both describe this cable, yet they have to end up as one link.
    const CNetworkLink* link = map.FindLink(alpha, beta);
    ASSERT_TRUE(link);
    // Either host may be the link's first end, so the port names are matched by side: if m_from is
    // beta, eth-a0 is expected in m_toEnd.
    const bool alphaFirst = link->m_from == alpha->GetName();
    EXPECT_EQ(alphaFirst ? link->m_fromEnd : link->m_toEnd, "eth-a0");
    EXPECT_EQ(alphaFirst ? link->m_toEnd : link->m_fromEnd, "eth-b0");
}

TEST(ImportCommandLine, ABadFileGivesOneLineAndLeavesNoOutput)
{
    QTemporaryDir folder;
    const QString notes = folder.filePath("notes.txt");
    // Creates an empty file; the temporary QFile closes it at once.
    QFile(notes).open(QIODevice::WriteOnly);
    const QString out = folder.filePath("out.map");
    // The good scan comes first, so the test would notice output written before all the files were
    // read.
    const ProgramRun run = Tarnwick({"--import", Recorded("nmap-routed.xml"), "--import", notes, "--export", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "tarnwick: " + notes.toStdString() +
                              ": not an nmap XML scan, an LLDP report (XML or JSON) or a CSV list of devices or links\n");
    EXPECT_FALSE(QFile::exists(out));
}

TEST(ImportWindow, FileImportMergesAsOneUndoStepAndSaysWhatChanged)
{
    AppHarness app;
    ASSERT_TRUE(app.started);
    CTarnwickDoc* document = app.ActiveDocument();
    // The answer to the next file prompt, queued before the command runs because the command asks
    // for it at once.
    app.Prompts().importFileNames.push_back({Recorded("nmap-routed.xml")});
    app.App().GetMainFrame()->OnCommand(ID_FILE_IMPORT);
    EXPECT_EQ(app.Prompts().informations, QStringList{"4 devices added, 0 updated, 3 links added"});
    EXPECT_TRUE(app.Prompts().errors.isEmpty());
    EXPECT_EQ(document->m_map.GetSize(), 4);
    EXPECT_TRUE(document->m_map.IsModified());
    // Four symbols and three links count as one step, so the single Undo below must empty the map.
    EXPECT_EQ(document->m_map.GetUndoCount(), 1);
    document->m_map.Undo();
    EXPECT_EQ(document->m_map.GetSize(), 0);
}

TEST(ImportWindow, AFileThatCannotBeImportedIsReportedAndTheMapStaysAsItWas)
{
    AppHarness app;
    ASSERT_TRUE(app.started);
    CTarnwickDoc* document = app.ActiveDocument();
    const QString broken = app.Path(QStringLiteral("scan.xml"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<nmaprun>\n<host>\n");
    // Closing flushes the text to disk before the import opens the file by its path.
    file.close();
    app.Prompts().importFileNames.push_back({Recorded("nmap-routed.xml"), broken});
    app.App().GetMainFrame()->OnCommand(ID_FILE_IMPORT);
    EXPECT_EQ(app.Prompts().errors,
              QStringList{broken + ": line 3: the file ends before </nmaprun>: it was cut short"});
    EXPECT_TRUE(app.Prompts().informations.isEmpty());
    EXPECT_EQ(document->m_map.GetSize(), 0);
    // The good scan listed first must leave no trace: no symbol, no modified mark and no undo
    // step.
    EXPECT_FALSE(document->m_map.IsModified());
    EXPECT_EQ(document->m_map.GetUndoCount(), 0);
}

}  // namespace
