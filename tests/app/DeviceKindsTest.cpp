// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of device through the window, as a person would use it: placed with its command,
// titled, saved, opened again, exported and printed; and View > Full Titles.
#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "app/export/PictureExporter.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "tests/app/AppTestSupport.h"

namespace {

// A toolbar command and the picture number that a symbol placed with it must carry.
struct Kind {
    UINT command;
    int picture;
};

// The order matters: a kind's index decides where it is placed, its title and the place in the map
// where it is looked for, both before saving and after.
constexpr Kind kKinds[] = {
    {ID_ADD_SERVER, SYMBOL_SERVER},     {ID_ADD_CLIENT, SYMBOL_CLIENT},
    {ID_ADD_PRINTER, SYMBOL_PRINTER},   {ID_ADD_HUB, SYMBOL_HUB},
    {ID_ADD_MODEM, SYMBOL_MODEM},       {ID_ADD_INTERNET, SYMBOL_INTERNET},
    {ID_ADD_ROUTER, SYMBOL_ROUTER},     {ID_ADD_SWITCH, SYMBOL_SWITCH},
    {ID_ADD_FIREWALL, SYMBOL_FIREWALL}, {ID_ADD_WIRELESS_ACCESS_POINT, SYMBOL_WIRELESS_ACCESS_POINT},
    {ID_ADD_STORAGE, SYMBOL_STORAGE},   {ID_ADD_LAPTOP, SYMBOL_LAPTOP},
    {ID_ADD_IP_PHONE, SYMBOL_IP_PHONE}, {ID_ADD_VIRTUAL_MACHINE, SYMBOL_VIRTUAL_MACHINE},
};

std::string TitleOf(int i) { return "device " + std::to_string(i); }

// The text pdftotext finds in a PDF file; empty when pdftotext is not installed.
QString PdfText(const QString& path)
{
    // The "-" sends the text to standard output instead of a file. A program that cannot be
    // started or does not finish in time gives a null string.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!text.waitForStarted() || !text.waitForFinished())
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

}

TEST(DeviceKinds, EveryKindIsPlacedTitledSavedOpenedAgainExportedAndPrinted)
{
    AppHarness app;
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        // Rows of seven, spaced so that each click falls on a spot of its own: for i = 9, x is 20
        // + 60 * 2 = 140 and y is 20 + 80 * 1 = 100.
        app.Place(kKinds[i].command, 20 + 60 * (i % 7), 20 + 80 * (i / 7));
        // A new symbol goes to the end of the map, so the one just placed has index i. The cast
        // gives null for an entity that is not a symbol.
        auto* placed = dynamic_cast<CNetworkSymbol*>(app.ActiveDocument()->m_map.GetAt(i));
        ASSERT_NE(placed, nullptr) << kKinds[i].command;
        EXPECT_EQ(placed->GetSymbol(), kKinds[i].picture);
        placed->SetTitle(TitleOf(i));
    }
    const QString path = app.Path("devices.map");
    // Queued before the command, which asks for the name while it runs and would otherwise be
    // given none.
    app.Prompts().saveFileNames.push_back(path);
    app.App().GetMainFrame()->OnCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(QFile::exists(path));
    app.App().GetMainFrame()->OnCommand(ID_FILE_CLOSE);
    AppHarness::ProcessEvents();

    // The first document has been closed, so what is compared from here on was read from the file.
    CTarnwickDoc* reopened = app.App().OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    const CNetworkEntityContainer& map = reopened->m_map;
    ASSERT_EQ(map.GetSize(), static_cast<int>(std::size(kKinds)));
    for (int i = 0; i < map.GetSize(); ++i) {
        const auto* symbol = dynamic_cast<const CNetworkSymbol*>(map.GetAt(i));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->GetSymbol(), kKinds[i].picture) << i;
        EXPECT_EQ(symbol->GetTitle(), TitleOf(i));
    }

    for (const char* format : {"png", "svg", "pdf"}) {
        QString error;
        const std::optional<std::string> picture = PictureExporter::Export(map, format, 1.0, &error);
        ASSERT_TRUE(picture) << format << ": " << error.toStdString();
        // For PNG and PDF it is enough that the export succeeds; only SVG is plain text in which
        // each kind's picture group can be searched for.
        if (std::string(format) != "svg")
            continue;
        for (const Kind& kind : kKinds) {
            EXPECT_NE(picture->find("<g id=\"picture-" + std::to_string(kind.picture) + "\""), std::string::npos)
                << kind.picture;
        }
    }

    // Printed, the pictures are vectors on the page, with every title beside them as text.
    const QString pdf = app.Path("devices.pdf");
    // Takes the place of the print dialog and accepts, sending the pages to a PDF file. It refers
    // to the local path, so it is valid only within this test.
    app.Prompts().printerChoice = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    app.App().GetMainFrame()->OnCommand(ID_FILE_PRINT);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_FALSE(printed.readAll().contains("/Subtype /Image"));
    const QString text = PdfText(pdf);
    // Skipping ends the test here, after everything but the titles in the printed text has been
    // checked.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (int i = 0; i < map.GetSize(); ++i)
        EXPECT_TRUE(text.contains(QString::fromStdString(TitleOf(i)))) << i;
}

TEST(DeviceKinds, FullTitlesAreOnUntilTurnedOffForEveryMapAndTheChoiceIsRemembered)
{
    // Clears the settings once for this test. The two harnesses below then share them, as two runs
    // of the program would.
    AppHarness::PrepareTest();
    {
        AppHarness app;
        CMainFrame& frame = *app.App().GetMainFrame();
        QAction* fullTitles = frame.GetAction(ID_VIEW_FULL_TITLES);
        ASSERT_NE(fullTitles, nullptr);
        // Brings the action's check mark up to date, as is done again after the command below.
        frame.UpdateCommandUI();
        EXPECT_TRUE(fullTitles->isCheckable());
        EXPECT_TRUE(fullTitles->isChecked());
        CTarnwickDoc* first = app.ActiveDocument();
        EXPECT_TRUE(first->m_map.HasFullTitles());

        frame.OnCommand(ID_VIEW_FULL_TITLES);
        frame.UpdateCommandUI();
        EXPECT_FALSE(fullTitles->isChecked());
        EXPECT_FALSE(first->m_map.HasFullTitles());
        // The choice belongs to the application and not to one map: the map already open has
        // followed it, and a new one must start with it.
        frame.OnCommand(ID_FILE_NEW);
        EXPECT_NE(app.ActiveDocument(), first);
        EXPECT_FALSE(app.ActiveDocument()->m_map.HasFullTitles());
    }
    // Made only after the first harness has been destroyed at the end of the block, so the choice
    // can reach it only through the settings.
    AppHarness again;
    EXPECT_FALSE(again.ActiveDocument()->m_map.HasFullTitles());
    again.App().GetMainFrame()->OnCommand(ID_VIEW_FULL_TITLES);
    EXPECT_TRUE(again.ActiveDocument()->m_map.HasFullTitles());
}
