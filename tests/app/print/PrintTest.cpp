// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"
#include "tests/app/AppTestSupport.h"

namespace {

constexpr int kRenderDpi = 300;

// The page rendered to an image, as a person would look at it.
QImage RenderFirstPage(const QString& pdf)
{
    QString prefix = pdf + QStringLiteral(".page");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

TEST(Printing, APdfFromThePrintDialogShowsTheMapScaledOnWhitePaperWithoutSelection)
{
    AppHarness app;
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 400, 300);
    CNetworkEditor& editor = app.ActiveEditor();
    editor.SelectAll();
    editor.OnCommand(33442);
    ASSERT_EQ(app.ActiveDocument()->m_map.GetLinkCount(), 1);

    QString pdf = app.Path("map.pdf");
    QRectF paintRect;
    app.Prompts().printerChoice = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(1200);
        paintRect = printer.pageLayout().paintRectPixels(kRenderDpi);
        return true;
    };
    ASSERT_EQ(app.ActiveView()->GetScreenResolutionX(), 96);
    app.App().GetMainFrame()->OnCommand(ID_FILE_PRINT);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(editor.GetSelectCount(), 0);
    EXPECT_EQ(editor.GetBackgroundColor(), RGB(230, 230, 230));

    QImage page = RenderFirstPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not render " << pdf.toStdString();
    // 1200 printer pixels per inch over 96 on the screen print at 12 (12.5 in whole numbers); on
    // the page rendered at 300 per inch a paper unit is then 12 * 300 / 1200 = 3 pixels.
    const double pixelsPerUnit = 3.0;
    // Ink from the server's tower to the client's right edge and its title's text. The paper
    // follows the window, so the print shows the drawing from (20, 20), a margin of 20 before the
    // server at (40, 40). The pictures are transparent around what they draw: the tower stands 8
    // of the picture's 32 units in from its left edge, the client's base unit reaches 30 of them.
    QRect ink = InkBounds(page);
    EXPECT_NEAR(ink.left(), paintRect.left() + 28 * pixelsPerUnit, 3);
    EXPECT_NEAR(ink.top(), paintRect.top() + 21 * pixelsPerUnit, 3);
    EXPECT_NEAR(ink.right(), paintRect.left() + 410 * pixelsPerUnit, 3);
    EXPECT_GT(ink.bottom(), paintRect.top() + (324 - 12) * pixelsPerUnit);
    EXPECT_LT(ink.bottom(), paintRect.top() + 324 * pixelsPerUnit);
    // The paper is white, not the canvas's grey, and the link runs between the symbols.
    EXPECT_EQ(page.pixel(ink.left() + ink.width() / 2, ink.top() + 5), qRgb(255, 255, 255));
    QPoint middle(qRound(paintRect.left() + 216 * pixelsPerUnit), qRound(paintRect.top() + 172 * pixelsPerUnit));
    int darkest = 255;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            darkest = std::min(darkest, qGray(page.pixel(middle + QPoint(dx, dy))));
    EXPECT_LT(darkest, 200);
}

TEST(Printing, ACancelledPrintDialogPrintsNothing)
{
    AppHarness app;
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Prompts().printerChoice = [](QPrinter&) { return false; };
    app.App().GetMainFrame()->OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(app.ActiveEditor().GetSelectCount(), 1);
}

}

namespace {

TEST(Printing, PrintFromTheCommandLineWithoutAPrinterSaysSoAndEnds)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("tarnwick-print-test.map"));
    WriteBytes(path, "paper:100,100;\r\n");
    AppHarness app({"--print", path.toStdString()});
    QFile::remove(path);
    EXPECT_FALSE(app.started);
    EXPECT_EQ(app.App().GetExitCode(), 1);
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    EXPECT_EQ(app.Prompts().errors[0], QStringLiteral("Cannot print \"%1\": no printer is installed.").arg(path));
}

}
