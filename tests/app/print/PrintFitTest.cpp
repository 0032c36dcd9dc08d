// SPDX-License-Identifier: GPL-3.0-or-later
// Printing at actual size across pages, and fitted to one page, on PDF pages of 400 x 300
// printer pixels at the screen's pixels per inch (so actual size is one printer pixel a unit).

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickView.h"
#include "app/UserPrompts.h"
#include "app/print/PrintScaling.h"
#include "tests/app/AppTestSupport.h"

namespace {

// A paper of 1000 x 700 with a symbol in its top-left and bottom-right corners.
const std::string kMap =
    "paper:1000,700;\r\n"
    "network_symbol:0.000000,0.000000,32.000000,44.000000,a,0,0,143;\r\n"
    "network_symbol:968.000000,656.000000,1000.000000,700.000000,b,1,0,139;\r\n";

class PrintFit : public testing::Test {
protected:
    PrintFit() { PrintScaling::Save(PrintScaling::Mode::ActualSize); }

    void UsePdfPages(QPrinter& printer, const QString& pdf) const
    {
        const int dpi = app.ActiveView()->GetScreenResolutionX();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(dpi);
        const QSizeF points(400 * 72.0 / dpi, 300 * 72.0 / dpi);
        printer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                          QPageLayout::Portrait, QMarginsF()));
    }

    QString PrintThroughTheDialog(const char* name)
    {
        const QString pdf = folder.filePath(QLatin1String(name));
        app.Prompts().printerChoice = [&](QPrinter& printer) {
            UsePdfPages(printer, pdf);
            return true;
        };
        app.App().GetMainFrame()->OnCommand(ID_FILE_PRINT);
        return pdf;
    }

    static int PageCount(const QString& pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished();
        for (const QString& line : QString::fromLatin1(info.readAllStandardOutput()).split('\n'))
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }

    // The first page at 96 pixels per inch of the PDF's own size: one pixel a printer pixel.
    QImage FirstPage(const QString& pdf) const
    {
        const QString prefix = pdf + QStringLiteral(".page");
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(app.ActiveView()->GetScreenResolutionX()),
                           QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    QTemporaryDir folder;
    AppHarness app{{WriteMap(folder, "print.map", kMap)}};
};

}  // namespace

TEST_F(PrintFit, ActualSizeTakesAsManyPagesAsTheMapNeeds)
{
    const QString pdf = PrintThroughTheDialog("actual.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    // 1000 x 700 on 400 x 300: 3 columns, 3 rows.
    EXPECT_EQ(PageCount(pdf), 9);
    // The first page shows the top-left symbol at actual size in its corner: the server's tower
    // stands 8 of the picture's 32 pixels in from its left edge, with nothing drawn beside it.
    const QRect ink = InkBounds(FirstPage(pdf));
    EXPECT_GE(ink.left(), 7);
    EXPECT_LE(ink.left(), 9);
    EXPECT_LE(ink.top(), 2);
    EXPECT_LE(ink.right(), 33);
    EXPECT_LE(ink.bottom(), 45);
}

TEST_F(PrintFit, FitToPagePrintsOnePageScaledAndCentred)
{
    PrintScaling::Save(PrintScaling::Mode::FitToPage);
    const QString pdf = PrintThroughTheDialog("fit.pdf");
    EXPECT_EQ(PageCount(pdf), 1);
    const QImage page = FirstPage(pdf);
    ASSERT_EQ(page.size(), QSize(400, 300));
    // Scale 0.4: the paper is 400 x 280 from y = 10; the symbols' corners near its corners, the
    // server's tower 8 x 0.4 pixels in from the paper's left edge.
    const QRect ink = InkBounds(page);
    EXPECT_GE(ink.top(), 9);
    EXPECT_LE(ink.top(), 13);
    EXPECT_LE(ink.left(), 4);
    EXPECT_GE(ink.right(), 396);
    EXPECT_GE(ink.bottom(), 286);
    EXPECT_LE(ink.bottom(), 290);
}

// A paper that follows the window: the print shows the drawing with a margin of 20 on every side,
// whatever the window's size, and leaves out the pages between that hold nothing.
TEST_F(PrintFit, APaperThatFollowsTheWindowPrintsTheDrawingAndNoEmptyPage)
{
    // Picture 1072 x 784 from (-20, -20): 3 x 3 pages of 400 x 300, symbols on the first and last.
    WriteBytes(folder.filePath("apart.map"), "paper:0,0;\r\n"
                                             "network_symbol:0.000000,0.000000,32.000000,44.000000,a,0,0,143;\r\n"
                                             "network_symbol:1000.000000,700.000000,1032.000000,744.000000,b,1,0,139;\r\n");
    ASSERT_TRUE(app.App().OpenDocumentFile(folder.filePath("apart.map")));
    const QString pdf = PrintThroughTheDialog("apart.pdf");
    EXPECT_EQ(PageCount(pdf), 2);
    // The first page: symbol a 20 pixels in from its corner, the server's tower 8 more from the left.
    const QRect ink = InkBounds(FirstPage(pdf));
    EXPECT_GE(ink.left(), 26);
    EXPECT_LE(ink.left(), 30);
    EXPECT_GE(ink.top(), 18);
    EXPECT_LE(ink.top(), 22);

    // One symbol far from the top-left: one page at actual size (never scaled up), centred.
    WriteBytes(folder.filePath("one.map"), "paper:0,0;\r\n"
                                           "network_symbol:600.000000,500.000000,632.000000,544.000000,c,0,0,143;\r\n");
    ASSERT_TRUE(app.App().OpenDocumentFile(folder.filePath("one.map")));
    for (PrintScaling::Mode mode : {PrintScaling::Mode::ActualSize, PrintScaling::Mode::FitToPage}) {
        PrintScaling::Save(mode);
        const QString one = PrintThroughTheDialog(mode == PrintScaling::Mode::FitToPage ? "one-fit.pdf" : "one.pdf");
        EXPECT_EQ(PageCount(one), 1);
        const QRect symbol = InkBounds(FirstPage(one));
        if (mode == PrintScaling::Mode::FitToPage) {
            // 72 x 84 centred on 400 x 300: from (164, 108); the symbol 20 in from there, its
            // tower 8 more from the left.
            EXPECT_NEAR(symbol.left(), 192, 2);
            EXPECT_NEAR(symbol.top(), 128, 2);
        } else {
            EXPECT_NEAR(symbol.left(), 28, 2);
            EXPECT_NEAR(symbol.top(), 20, 2);
        }
    }
}

TEST_F(PrintFit, ThePreviewShowsEveryPageAndFollowsTheChoice)
{
    UsePdfPages(app.App().GetPrinter(), folder.filePath(QStringLiteral("preview.pdf")));
    int actualPages = 0;
    int fitPages = 0;
    QString shownChoice;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(preview);
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        auto* choice = preview->findChild<QComboBox*>();
        for (QComboBox* list : preview->findChildren<QComboBox*>())
            if (list->parentWidget()->objectName() == QStringLiteral("PrintScaling"))
                choice = list;
        ASSERT_TRUE(pages && choice);
        pages->updatePreview();
        actualPages = pages->pageCount();
        shownChoice = choice->currentText();
        choice->setCurrentIndex(choice->findText(QStringLiteral("Fit to page")));
        fitPages = pages->pageCount();
        preview->reject();
    });
    app.App().GetMainFrame()->OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(shownChoice, "Actual size");
    EXPECT_EQ(actualPages, 9);
    EXPECT_EQ(fitPages, 1);
    EXPECT_EQ(PrintScaling::Saved(), PrintScaling::Mode::FitToPage) << "the choice is remembered";
}

TEST_F(PrintFit, ThePrintDialogOffersTheChoiceAndKeepsAChange)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* choice = dialog->findChild<QWidget*>(QStringLiteral("PrintScaling"));
        ASSERT_TRUE(choice);
        auto* list = choice->findChild<QComboBox*>();
        shown = list->currentText();
        list->setCurrentIndex(list->findText(QStringLiteral("Fit to page")));
        dialog->reject();
    });
    QPrinter printer;
    QtUserPrompts prompts;
    EXPECT_FALSE(prompts.AskPrinter(printer));
    EXPECT_EQ(shown, "Actual size");
    EXPECT_EQ(PrintScaling::Saved(), PrintScaling::Mode::FitToPage);
}
