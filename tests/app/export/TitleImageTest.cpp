// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/export/PictureExporter.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/window/QtWindowSystem.h"

static void InitTitlePictures() { Q_INIT_RESOURCE(tarnwick); }

namespace {

constexpr int kPaperWidth = 400;
constexpr int kPaperHeight = 300;

// A surface draws a title directly the first time it shows it in a pair of colours and copies
// the pixels it kept from then on: the second paint of a map whose titles no paint has shown
// yet must equal the first. Symbols of several sizes, every other one selected, titles of one
// and of several lines.
class TitleImages : public testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);  // Never destroyed: Qt's statics go at exit.
        InitTitlePictures();
        // Titles no earlier paint in this process has shown.
        static int run = 0;
        const std::string prefix = "title image " + std::to_string(++run) + " ";
        int i = 0;
        for (int y = 4; y < kPaperHeight - 60; y += 53) {
            for (int x = 3; x < kPaperWidth - 40; x += 45, ++i) {
                auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_MODEM + i % 7);
                symbol->SetBounds(x, y, x + 32 + i % 3 * 6, y + 44 + i % 2 * 9);
                symbol->SetTitle(prefix + std::to_string(i) + (i % 3 == 0 ? " gateway" : ""));
                symbol->Select(i % 2 == 0);
                map.Add(std::move(symbol));
            }
        }
        map.SetPaperSize(CSize(kPaperWidth, kPaperHeight));
        canvas.AttachContainer(&map);
        canvas.SetZoom(GetParam());
    }

    QImage PaintScreen()
    {
        QImage image(QSize(kPaperWidth * 3, kPaperHeight * 3), QImage::Format_RGB32);
        QtDC dc(&image);
        canvas.EraseBackground(&dc, CRect(0, 0, image.width(), image.height()));
        canvas.Draw(&dc, CRect(0, 0, image.width(), image.height()));
        return image;
    }

    QImage PaintPaper()
    {
        const CSize size = PictureExporter::PictureSize(map, GetParam());
        QImage image(size.cx, size.cy, QImage::Format_RGB32);
        PictureExporter::Paint(map, image, QPoint(), GetParam(), PictureExporter::PictureRect(map, GetParam()));
        return image;
    }

    QtWindowSystem windowSystem;
    CNetworkEntityContainer map;
    CNetworkEditor canvas;
};

TEST_P(TitleImages, CopiedTitlesOnScreenEqualTitlesDrawnDirectly)
{
    const QImage direct = PaintScreen();
    EXPECT_EQ(PaintScreen(), direct);
}

TEST_P(TitleImages, CopiedTitlesOnPaperEqualTitlesDrawnDirectly)
{
    const QImage direct = PaintPaper();
    EXPECT_EQ(PaintPaper(), direct);
}

// 0.1226 shows the whole benchmark map in its window.
INSTANTIATE_TEST_SUITE_P(Zooms, TitleImages, testing::Values(1.0, 0.1226, 0.5, 0.75, 1.5, 2.0));

}
