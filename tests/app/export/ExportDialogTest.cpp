// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export: the same bytes as `tarnwick --export`, the dialog's choices, Cancel and errors.

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <sstream>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/export/ExportCommand.h"
#include "app/export/ExportDialog.h"
#include "app/export/ExportJob.h"
#include "app/export/MapExporter.h"
#include "app/startup/CommandLine.h"
#include "network/MapCopy.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Exports a small map through the window and compares the files with those the command line's
// exporter writes from the same map. The modal dialog blocks the command that opens it, so each
// test first queues a zero timer whose callback fills in or closes the dialog from inside its
// event loop. Format, folder and zoom are remembered in the settings between dialogs, and tests
// that depend on them clear that group first. The last tests cover cancelling, both through the
// progress dialog and on a bare job, and failures, whose messages the harness collects instead of
// showing.
const std::string kMap =
    "paper:400,300;\r\n"
    "network_symbol:40.000000,40.000000,72.000000,84.000000,web server,0,0,143;\r\n"
    "network_symbol:200.000000,150.000000,232.000000,194.000000,Z\xc3\xbcrich,1,0,139;\r\n"
    "network_link:0,1;\r\n";

// The same map is reached in two ways: the window exports the document open in the harness, while
// the command line side reads in.map from disk again.
class ExportFromTheWindow : public testing::Test {
protected:
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // What `tarnwick --export OUT --zoom Z in.map` writes.
    std::string CommandLineBytes(const char* name, double zoom)
    {
        // Parses real arguments and runs the exporter inside this process. The zoom goes through
        // text with six decimals, 1.5 as "1.500000", which is exact for the zooms used here. A
        // failed run is recorded, but the function still goes on to read the file.
        const QString out = Path(name);
        std::ostringstream errors;
        const CommandLine line = CommandLine::Parse(
            {"--export", out.toStdString(), "--zoom", std::to_string(zoom), Path("in.map").toStdString()});
        EXPECT_EQ(MapExporter::Run(line.file, line.output, line.format, line.zoom, !line.bandTitles, errors), 0) << errors.str();
        return ReadBytes(out);
    }

    CTarnwickDoc& Document() { return *app.ActiveDocument(); }

    // The folder must come before the harness, which writes the map into it and opens it from
    // there, and so also outlives it on destruction.
    QTemporaryDir folder;
    AppHarness app{{WriteMap(folder, "in.map", kMap)}};
    CMainFrame& frame = *app.App().GetMainFrame();
};

// A PDF's bytes without its creation time, the one thing two runs write differently.
std::string WithoutCreationDate(std::string pdf)
{
    // Latin-1 maps every byte to one character and back, so the binary parts of the PDF survive
    // the trip through QString; decoding as UTF-8 could change them. The pattern stops at the
    // first closing bracket.
    const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).replace(date, QString()).toLatin1().toStdString();
}

}  // namespace

TEST(ExportDialogChoice, TheExtensionNamesTheFormatElseTheFilter)
{
    // A known extension decides the format whatever its case, and the path keeps its spelling:
    // map.SVG gives svg. Without one, the filter decides and its first extension is added, so the
    // DOT filter gives map.dot. An unknown extension such as .txt stays in the path while the
    // filter sets the format. The dot in the folder v1.2 does not count as an extension.
    const struct {
        const char* path;
        const char* filter;
        const char* resolvedPath;
        const char* format;
    } cases[] = {
        {"/t/map.png", "PNG image (*.png)", "/t/map.png", "png"},
        {"/t/map.SVG", "PNG image (*.png)", "/t/map.SVG", "svg"},
        {"/t/map", "PDF document (*.pdf)", "/t/map.pdf", "pdf"},
        {"/t/map", "SVG drawing (*.svg)", "/t/map.svg", "svg"},
        {"/t/map.txt", "SVG drawing (*.svg)", "/t/map.txt", "svg"},
        {"/t/v1.2/map", "PNG image (*.png)", "/t/v1.2/map.png", "png"},
        {"/t/map", "GraphML for yEd (*.graphml)", "/t/map.graphml", "graphml"},
        {"/t/map", "Graphviz DOT graph (*.dot *.gv)", "/t/map.dot", "dot"},
        {"/t/map.gv", "PNG image (*.png)", "/t/map.gv", "dot"},
        {"/t/map.drawio", "SVG drawing (*.svg)", "/t/map.drawio", "drawio"},
    };
    for (const auto& c : cases) {
        const ExportRequest request = ExportDialog::Resolve(QString::fromLatin1(c.path), QString::fromLatin1(c.filter), 3.0);
        EXPECT_EQ(request.path, QString::fromLatin1(c.resolvedPath)) << c.path;
        EXPECT_EQ(request.format, c.format) << c.path;
        EXPECT_EQ(request.zoom, 3.0);
    }
}

TEST_F(ExportFromTheWindow, WritesTheBytesOfTheCommandLine)
{
    // The two sides write to different names, so neither can overwrite the other's file and make
    // the comparison meaningless.
    const struct {
        const char* format;
        const char* window;
        const char* command;
        double zoom;
    } cases[] = {
        {"png", "window.png", "command.png", 1.0},
        {"png", "window2.png", "command2.png", 2.0},
        {"svg", "window.svg", "command.svg", 1.5},
        {"pdf", "window.pdf", "command.pdf", 1.0},
        {"drawio", "window.drawio", "command.drawio", 1.0},
        {"graphml", "window.graphml", "command.graphml", 1.0},
        {"dot", "window.dot", "command.dot", 1.0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(frame.GetExportCommand().Export(&frame, Document().m_map,
                                                    {Path(c.window), c.format, c.zoom}))
            << app.Prompts().errors.join('\n').toStdString();
        std::string window = ReadBytes(Path(c.window));
        std::string command = CommandLineBytes(c.command, c.zoom);
        // Two empty files would compare equal, so an empty one ends the test here.
        ASSERT_FALSE(window.empty());
        if (std::string(c.format) == "pdf") {
            window = WithoutCreationDate(window);
            command = WithoutCreationDate(command);
        }
        // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message.
        EXPECT_TRUE(window == command) << c.window << " differs from " << c.command;
    }
    EXPECT_TRUE(app.Prompts().errors.isEmpty());
}

TEST_F(ExportFromTheWindow, TheDialogOffersTheFiltersAndAZoomOfOneHundredPercent)
{
    // Without this, choices remembered from an earlier dialog would replace the defaults checked
    // below.
    QSettings().remove("Export");
    QString shown;
    QString suggested;
    QStringList filters;
    // Must be queued before the command, which does not return until the dialog closes. A failed
    // ASSERT in here leaves only the lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        filters = dialog->nameFilters();
        shown = dialog->ZoomChoice()->currentText();
        suggested = dialog->selectedFiles().value(0);
        // The user types a name without extension, picks SVG and 200%.
        dialog->selectNameFilter(QStringLiteral("SVG drawing (*.svg)"));
        dialog->selectFile(Path("chosen"));
        dialog->ZoomChoice()->setCurrentIndex(dialog->ZoomChoice()->findText(QStringLiteral("200%")));
        // accept() is virtual and public in QDialog, so the call through the base pointer still
        // runs the dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    frame.OnCommand(ID_FILE_EXPORT);
    EXPECT_EQ(filters, QStringList({"PNG image (*.png)", "SVG drawing (*.svg)", "PDF document (*.pdf)",
                                    "draw.io diagram (*.drawio)", "GraphML for yEd (*.graphml)",
                                    "Graphviz DOT graph (*.dot *.gv)"}));
    EXPECT_EQ(shown, "100%");
    EXPECT_EQ(suggested, Path("in.png")) << "a picture beside the map, named after it";
    // The filter supplied the extension: "chosen" was typed and chosen.svg is written.
    ASSERT_TRUE(QFileInfo::exists(Path("chosen.svg")));
    EXPECT_TRUE(ReadBytes(Path("chosen.svg")) == CommandLineBytes("command.svg", 2.0));
}

TEST_F(ExportFromTheWindow, TheNextDialogStartsWithTheLastFolderFormatAndZoomAndShowsThePixelSize)
{
    QSettings().remove("Export");
    // A folder other than the map's own, so that the second dialog can show whether it remembers
    // the folder or just starts beside the map.
    ASSERT_TRUE(QDir(folder.path()).mkpath("pictures"));
    QString firstSize;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // The paper of 400 x 300 at 100%, then at 150%.
        firstSize = dialog->SizeText();
        dialog->ZoomChoice()->setCurrentIndex(dialog->ZoomChoice()->findText(QStringLiteral("150%")));
        EXPECT_EQ(dialog->SizeText(), "600 x 450 pixels");
        dialog->selectNameFilter(QStringLiteral("PDF document (*.pdf)"));
        dialog->selectFile(Path("pictures/first"));
        static_cast<QDialog*>(dialog)->accept();
    });
    frame.OnCommand(ID_FILE_EXPORT);
    EXPECT_EQ(firstSize, "400 x 300 pixels");
    ASSERT_TRUE(QFileInfo::exists(Path("pictures/first.pdf")));

    QString suggested;
    QString zoom;
    // The second dialog is only read and then closed, which lets the command below return without
    // an export.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        suggested = dialog->selectedFiles().value(0);
        zoom = dialog->ZoomChoice()->currentText();
        dialog->close();
    });
    frame.OnCommand(ID_FILE_EXPORT);
    // Folder and extension come from the last export, but the name comes from the map again:
    // in.pdf, not first.pdf.
    EXPECT_EQ(suggested, Path("pictures/in.pdf"));
    EXPECT_EQ(zoom, "150%");
    // Keeps the choices made here from reaching a later test.
    QSettings().remove("Export");
}

TEST_F(ExportFromTheWindow, CancelledDialogWritesNothing)
{
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    frame.OnCommand(ID_FILE_EXPORT);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"in.map"}));
}

TEST_F(ExportFromTheWindow, CancelLeavesNoFile)
{
    // A map whose picture takes far longer than one turn of the event loop: 3000 symbols on a
    // paper of 6000 x 6000 at 200%.
    std::string big = "paper:6000,6000;\r\n";
    // 60 columns 100 apart and 50 rows 120 apart: the last symbol starts at (5900, 5880) and ends
    // at (5932, 5924), still on the paper.
    for (int i = 0; i < 3000; ++i) {
        const int x = (i % 60) * 100, y = (i / 60) * 120;
        big += "network_symbol:" + std::to_string(x) + ".000000," + std::to_string(y) + ".000000," +
               std::to_string(x + 32) + ".000000," + std::to_string(y + 44) + ".000000,s" + std::to_string(i) + "," +
               std::to_string(i) + ",0,143;\r\n";
    }
    WriteBytes(Path("big.map"), big);
    CTarnwickDoc* document = app.App().OpenDocumentFile(Path("big.map"));
    ASSERT_TRUE(document);
    // Makes sure the whole map was read, since a shorter one could finish before the cancel
    // arrives.
    ASSERT_EQ(document->m_map.GetSize(), 3000);

    // A command of the test's own, so it can wait on it below; its errors go to the same list as
    // the window's.
    ExportCommand command([&](const QString& message) { app.Prompts().ReportError(message); });
    // Runs while Export is turning the event loop, and finds the progress dialog by its object
    // name among the frame's children.
    QTimer::singleShot(0, [&] {
        auto* progress = frame.findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
        ASSERT_TRUE(progress);
        progress->cancel();
    });
    EXPECT_FALSE(command.Export(&frame, document->m_map, {Path("big.png"), "png", 2.0}));
    // Has to come before the folder is looked at, so that work still ending after the cancel
    // cannot affect what is found there.
    command.WaitForCancelled();
    EXPECT_FALSE(QFileInfo::exists(Path("big.png")));
    // The listing is sorted by name, so big.map comes first. Any partly written file would show up
    // as an extra entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"big.map", "in.map"})) << "no temporary file either";
    EXPECT_TRUE(app.Prompts().errors.isEmpty()) << "a cancel is no error";
}

TEST_F(ExportFromTheWindow, ACancelledJobStopsItsWorkAndTheProgressCountsUp)
{
    // 1.76 billion pixels in many bands, each told as it is done, with symbols and their titles
    // in every band: the whole picture takes a good part of a second on all cores, far longer
    // than the look at its progress and the cancel after it, even on a busy machine.
    std::string big = "paper:6000,6000;\r\n";
    // 150 columns and 100 rows make 15000 symbols. The last ends at (5992, 5984), just inside the
    // paper.
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 150; ++column) {
            const int x = 40 * column;
            const int y = 60 * row;
            big += "network_symbol:" + std::to_string(x) + ".000000," + std::to_string(y) + ".000000," +
                   std::to_string(x + 32) + ".000000," + std::to_string(y + 44) + ".000000,s," +
                   std::to_string(150 * row + column) + ",0,143;\r\n";
        }
    WriteBytes(Path("big.map"), big);
    CTarnwickDoc* document = app.App().OpenDocumentFile(Path("big.map"));
    ASSERT_TRUE(document);
    // The job is used without the window, so its progress can be read directly, and it works on a
    // copy of the map. At zoom 7 each side is 6000 x 7 = 42000 pixels.
    ExportJob job(MapCopy::Of(document->m_map), "png", 7.0);
    // Being done also ends the wait, so a job that fails early goes on to the checks below instead
    // of using up the waiting time.
    ASSERT_TRUE(WaitFor([&] { return job.Permille() > 0 || job.IsDone(); }));
    job.Cancel();
    // Cancel only asks the job to stop; result, error and final progress are read once it reports
    // that it is done.
    ASSERT_TRUE(WaitFor([&] { return job.IsDone(); }));
    EXPECT_FALSE(job.Result()) << "stopped before the picture was whole";
    EXPECT_EQ(job.Error(), "cancelled");
    EXPECT_LT(job.Permille(), 1000);
}

TEST_F(ExportFromTheWindow, AnErrorNamesTheFileAndTheReason)
{
    // The parent folder does not exist, so the picture cannot be written at this path.
    const QString missingFolder = Path("no such folder/map.png");
    EXPECT_FALSE(frame.GetExportCommand().Export(&frame, Document().m_map, {missingFolder, "png", 1.0}));
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_TRUE(app.Prompts().errors.front().contains(missingFolder)) << app.Prompts().errors.front().toStdString();

    // A picture too large to make: the exporter's reason, as the command line gives it.
    app.Prompts().errors.clear();
    // The list was emptied first, so the count of one below belongs to this export alone. A zoom
    // of a million would make the 400 x 300 paper 400 million pixels wide.
    EXPECT_FALSE(frame.GetExportCommand().Export(&frame, Document().m_map, {Path("huge.png"), "png", 1e6}));
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    // Only the start of the message is fixed; the size that follows "a picture of" is left open.
    EXPECT_TRUE(app.Prompts().errors.front().startsWith(QStringLiteral("Cannot export to \"%1\": a picture of").arg(Path("huge.png"))))
        << app.Prompts().errors.front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("huge.png")));
}
