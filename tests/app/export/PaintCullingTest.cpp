// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/export/ExportControl.h"
#include "app/export/PictureExporter.h"
#include "app/export/PngExporter.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/window/QtWindowSystem.h"

static void InitPictures() { Q_INIT_RESOURCE(tarnwick); }

namespace {

constexpr int kPaperWidth = 600;
constexpr int kPaperHeight = 400;

// A surface that does not tell its extent, so the canvas skips nothing on it.
class UnboundedDC : public QtDC {
public:
    using QtDC::QtDC;
    CRect GetClipBox() const override { return CDC::GetClipBox(); }
};

// The bytes of a PNG's image data: its IDAT chunks joined and inflated by zlib, which also checks
// their checksum; "" when zlib refuses them or they are not the size given.
std::string ImageData(const std::string& png, std::size_t size)
{
    std::string deflated;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
        const std::size_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (png.compare(at + 4, 4, "IDAT") == 0)
            deflated += png.substr(at + 8, length);
        at += 12 + length;
    }
    std::string data(size + 1, '\0');
    uLongf written = static_cast<uLongf>(data.size());
    if (uncompress(reinterpret_cast<Bytef*>(data.data()), &written, reinterpret_cast<const Bytef*>(deflated.data()),
                   static_cast<uLong>(deflated.size())) != Z_OK ||
        written != size)
        return std::string();
    data.resize(written);
    return data;
}

// A map whose symbols, handles, titles and links cross every edge of the windows below: symbols
// of several sizes on a grid that does not line up with them, every third one selected, each
// linked to its neighbour, and two long links across the whole paper.
class PaintCulling : public testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);  // Never destroyed: Qt's statics go at exit.
        InitPictures();
        int i = 0;
        for (int y = 5; y < kPaperHeight - 40; y += 47) {
            for (int x = 3; x < kPaperWidth - 30; x += 41, ++i) {
                auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_MODEM + i % 7);
                symbol->SetBounds(x, y, x + 32 + i % 3 * 5, y + 44 + i % 2 * 7);
                symbol->SetTitle("host " + std::to_string(i) + (i % 4 == 0 ? " with a long title" : "") +
                                 (i % 9 == 4 ? " that reaches far beyond its neighbours on both sides" : ""));
                symbol->Select(i % 3 == 0);
                if (i > 0)
                    map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(i - 1)->GetName(), symbol->GetName()));
                map.Add(std::move(symbol));
            }
        }
        map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(0)->GetName(), map.GetAt(i - 1)->GetName()));
        map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(13)->GetName(), map.GetAt(i - 13)->GetName()));
        map.SetPaperSize(CSize(kPaperWidth, kPaperHeight));
        canvas.AttachContainer(&map);
    }

    // What the canvas draws into an image of the size with the window origin at the point, as
    // its paint does.
    QImage Paint(QSize size, QPoint origin, bool culled)
    {
        QImage image(size, QImage::Format_RGB32);
        std::unique_ptr<QtDC> dc = culled ? std::make_unique<QtDC>(&image) : std::make_unique<UnboundedDC>(&image);
        canvas.EraseBackground(dc.get(), CRect(0, 0, size.width(), size.height()));
        dc->SetWindowOrg(origin.x(), origin.y());
        const double zoom = canvas.GetZoom();
        canvas.Draw(dc.get(), CRect(0, 0, static_cast<int>(kPaperWidth * zoom + 0.5) + 1,
                                    static_cast<int>(kPaperHeight * zoom + 0.5) + 1));
        return image;
    }

    QtWindowSystem windowSystem;
    CNetworkEntityContainer map;
    CNetworkEditor canvas;
};

// Also with titles drawn in full, which stand out beside their symbols into windows that do not
// show the symbol itself.
TEST_F(PaintCulling, SkippingWhatLiesOutsideTheWindowChangesNoPixel)
{
    for (bool full : {true, false}) {
        map.SetFullTitles(full);
        for (double zoom : {1.0, 1.5, 0.5}) {
            canvas.SetZoom(zoom);
            for (QPoint origin :
                 {QPoint(0, 0), QPoint(37, 23), QPoint(173, 111), QPoint(250, 200), QPoint(-15, 300), QPoint(60, 5)}) {
                EXPECT_EQ(Paint(QSize(160, 110), origin, true), Paint(QSize(160, 110), origin, false))
                    << (full ? "full" : "band") << " titles, zoom " << zoom << ", window at " << origin.x() << ", "
                    << origin.y();
            }
        }
    }
}

TEST_F(PaintCulling, PngBandsPaintedOnSeveralThreadsMatchOnePaintOfThePictureAndLeaveTheMapAsItWas)
{
    const CSize size = PictureExporter::PictureSize(map, 1.5);
    QImage whole(size.cx, size.cy, QImage::Format_RGB32);
    PictureExporter::Paint(map, whole, QPoint(), 1.5, PictureExporter::PictureRect(map, 1.5));
    std::vector<std::uint64_t> revisions;
    for (int i = 0; const CDiagramEntity* object = map.GetAt(i); ++i)
        revisions.push_back(object->GetRevision());
    ASSERT_EQ(size.cy, 600);
    ASSERT_EQ(PictureExporter::PictureSize(map, 1.005).cx, 603);
    struct Case {
        double zoom;
        int threads;
        int rows;  // 600 rows at zoom 1.5: bands that end inside titles, pictures and handles
    };
    // At zoom 1.005 the picture is 603 pixels wide, an odd number: rows whose bytes end inside a
    // pixel's word.
    for (const Case c : {Case{1.5, 1, 37}, Case{1.5, 2, 50}, Case{1.5, 2, 600}, Case{1.5, 15, 7}, Case{1.5, 15, 41},
                         Case{1.5, 15, 1}, Case{1.005, 3, 16}}) {
        const CSize caseSize = PictureExporter::PictureSize(map, c.zoom);
        QImage expected(caseSize.cx, caseSize.cy, QImage::Format_RGB32);
        PictureExporter::Paint(map, expected, QPoint(), c.zoom, PictureExporter::PictureRect(map, c.zoom));
        QString error;
        const std::optional<std::string> png = PngExporter::Export(map, c.zoom, caseSize, c.threads, c.rows, &error);
        ASSERT_TRUE(png) << error.toStdString();
        const QImage banded =
            QImage::fromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()), "PNG");
        EXPECT_EQ(banded.convertToFormat(QImage::Format_RGB32), expected)
            << "zoom " << c.zoom << ", " << c.threads << " threads, rows " << c.rows;
        // Every row: its filter type, then three bytes a pixel.
        const std::size_t rowLength = 1 + 3 * static_cast<std::size_t>(caseSize.cx);
        EXPECT_FALSE(ImageData(*png, static_cast<std::size_t>(caseSize.cy) * rowLength).empty())
            << "zoom " << c.zoom << ", " << c.threads << " threads, rows " << c.rows;
    }
    // Every thread only read the map: no object changed, the selected ones are still selected.
    for (int i = 0; const CDiagramEntity* object = map.GetAt(i); ++i) {
        EXPECT_EQ(object->GetRevision(), revisions[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(object->IsSelected(), i % 3 == 0) << i;
    }
    // The pixels are those of printing, which unselects the objects first.
    QImage printed(size.cx, size.cy, QImage::Format_RGB32);
    QtDC dc(&printed);
    canvas.SetBackgroundColor(RGB(255, 255, 255));
    canvas.Print(&dc, CRect(0, 0, size.cx, size.cy), 1.5);
    EXPECT_EQ(printed, whole);
}

}

// The band loop reports after each band and reads Cancel before each: an export asked to stop
// makes nothing, one left alone ends at the whole picture.
TEST_F(PaintCulling, PngBandsTellTheirProgressAndACancelStopsBeforeTheNextBand)
{
    const CSize size = PictureExporter::PictureSize(map, 1.5);
    ASSERT_EQ(size.cy, 600);
    QString error;
    ExportControl whole;
    ASSERT_TRUE(PngExporter::Export(map, 1.5, size, 2, 150, &error, {}, &whole)) << error.toStdString();
    EXPECT_EQ(whole.permille, 1000);

    ExportControl cancelled;
    cancelled.cancel = true;
    EXPECT_FALSE(PngExporter::Export(map, 1.5, size, 2, 150, &error, {}, &cancelled));
    EXPECT_EQ(error, "cancelled");
    EXPECT_EQ(cancelled.permille, 0) << "not one band painted";
}
