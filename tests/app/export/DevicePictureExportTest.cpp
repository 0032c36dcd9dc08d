// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of every kind of device, and full titles, in the pictures the command line exports.
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

#include "network/NetworkConstants.h"
#include "tests/app/AppTestSupport.h"
#include "tests/platform_qt/ImageProbe.h"
#include "tests/app/export/ExportFixture.h"

namespace {

constexpr int kKinds[] = {SYMBOL_MODEM,    SYMBOL_CLIENT,  SYMBOL_HUB,      SYMBOL_INTERNET,
                          SYMBOL_PRINTER,  SYMBOL_SERVER,  SYMBOL_ROUTER,   SYMBOL_SWITCH,
                          SYMBOL_FIREWALL, SYMBOL_WIRELESS_ACCESS_POINT,    SYMBOL_STORAGE,
                          SYMBOL_LAPTOP,   SYMBOL_IP_PHONE, SYMBOL_VIRTUAL_MACHINE};
constexpr int kPitch = 50;

bool IsWhite(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; }
bool IsDark(QRgb p) { return qGray(p) < 96; }

// Every kind in a row, each symbol 32 x 44 at x = 10 + 50 i, titled "kind <i>".
std::string EveryKind()
{
    std::string map = "paper:710,64;\r\n";
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i)
        map += "network_symbol:" + std::to_string(10 + kPitch * i) + ",10," + std::to_string(42 + kPitch * i) +
               ",54,kind " + std::to_string(i) + "," + std::to_string(i) + ",0," + std::to_string(kKinds[i]) + ";\r\n";
    return map;
}


class DevicePictureExport : public ExportFixture {
protected:
    QByteArray Export(const std::string& map, const char* out, std::vector<std::string> options = {})
    {
        WriteBytes(Path("in.map"), map);
        options.insert(options.begin(), {"--export", Path(out).toStdString()});
        options.push_back(Path("in.map").toStdString());
        EXPECT_EQ(Run(options), 0) << errors.str();
        return QByteArray::fromStdString(ReadBytes(Path(out)));
    }

    QImage ExportPng(const std::string& map, std::vector<std::string> options = {})
    {
        return QImage::fromData(Export(map, "out.png", std::move(options)), "PNG").convertToFormat(QImage::Format_RGB32);
    }
};

}

// Each kind shows a picture of its own, on the white paper, and none the placeholder's grey box.
TEST_F(DevicePictureExport, EveryKindHasItsOwnPictureInAPng)
{
    const QImage png = ExportPng(EveryKind());
    ASSERT_EQ(png.size(), QSize(710, 64));
    QSet<QByteArray> pictures;
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        const QImage picture = png.copy(10 + kPitch * i, 10, 32, 32);
        int ink = 0;
        int placeholderGrey = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                ink += IsWhite(picture.pixel(x, y)) ? 0 : 1;
                placeholderGrey += picture.pixel(x, y) == qRgb(200, 200, 200) ? 1 : 0;
            }
        EXPECT_GT(ink, 150) << kKinds[i];
        EXPECT_LT(placeholderGrey, 100) << kKinds[i];
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), static_cast<int>(std::size(kKinds)));
}

// The SVG holds each kind's drawing once, as vectors, and shows it by a <use>; the PDF holds no
// image either.
TEST_F(DevicePictureExport, SvgAndPdfKeepEveryKindAsVectors)
{
    const QByteArray svg = Export(EveryKind(), "out.svg");
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    QXmlStreamReader xml(svg);
    QStringList uses;
    QStringList drawings;
    QStringList ids;
    int images = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.attributes().hasAttribute(QLatin1String("id")))
            ids << xml.attributes().value(QLatin1String("id")).toString();
        if (xml.name() == QLatin1String("use"))
            uses << xml.attributes().value(QLatin1String("xlink:href")).toString();
        if (xml.name() == QLatin1String("g") && xml.attributes().hasAttribute(QLatin1String("id")))
            drawings << xml.attributes().value(QLatin1String("id")).toString();
        images += xml.name() == QLatin1String("image") ? 1 : 0;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QStringList expected;
    for (int kind : kKinds)
        expected << QStringLiteral("picture-%1").arg(kind);
    EXPECT_EQ(drawings, expected);
    for (QString& id : expected)
        id.prepend(QLatin1Char('#'));
    EXPECT_EQ(uses, expected);
    EXPECT_EQ(images, 0);
    // The pictures' own ids (their gradients) and the document's are all different: a reference
    // finds what it means.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << ids.join(' ').toStdString();

    const QByteArray pdf = Export(EveryKind(), "out.pdf");
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
}

// At 400% a picture is drawn for its 128 pixels: along its edges there are blocks of 4 x 4 pixels
// with several shades, which a 32-pixel picture scaled up would not have. In a 2x export the same
// holds for blocks of 2 x 2.
TEST_F(DevicePictureExport, PicturesAreSharpAt400PercentAndInA2xExport)
{
    for (const auto& [zoom, side] : {std::pair{"4", 4}, std::pair{"2", 2}}) {
        const QImage png = ExportPng(EveryKind(), {"--zoom", zoom});
        for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
            const QRect picture((10 + kPitch * i) * side, 10 * side, 32 * side, 32 * side);
            EXPECT_GT(MixedBlocks(png, picture, side), 20) << "zoom " << zoom << ", kind " << kKinds[i];
        }
    }
}

using DevicePictureExportCommandLine = DevicePictureExport;

// A title wider than its symbol is drawn in full on one line, centred under the symbol.
TEST_F(DevicePictureExport, AWideTitleIsDrawnInFullCentredUnderItsSymbol)
{
    const QImage png = ExportPng("paper:240,70;\r\nnetwork_symbol:100,10,132,54,Accounting PC 17,0,0,143;\r\n");
    int left = png.width();
    int right = -1;
    for (int y = 42; y < 60; ++y)
        for (int x = 0; x < png.width(); ++x)
            if (IsDark(png.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // "Accounting PC 17" at 10 pixels is some 80 pixels wide: beyond both sides of the symbol.
    EXPECT_LT(left, 90);
    EXPECT_GT(right, 142);
    EXPECT_NEAR((left + right) / 2.0, 116, 2);
}

// A title of two letters far apart, its middle only spaces: drawn in full, its line of paper colour
// hides the link that runs under it, beyond both sides of its symbol; in its band (--band-titles)
// the title stays within the symbol and the link shows there, as the band drawing always did.
TEST_F(DevicePictureExportCommandLine, FullTitlesHideTheLinksUnderThemAndBandTitlesKeepToTheBand)
{
    // The link joins the centres at y = 58, the row of the middle symbol's title band (52 to 64).
    const std::string map = "paper:260,90;\r\n"
                            "network_symbol:0,36,32,80,,0,0,143;\r\n"
                            "network_symbol:100,20,132,64,W                              W,1,0,139;\r\n"
                            "network_symbol:220,36,252,80,,2,0,143;\r\n"
                            "network_link:0,2;\r\n";
    const auto linkShows = [](const QImage& png, int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            dark += IsDark(png.pixel(x, 58)) ? 1 : 0;
        return dark == to - from;
    };
    const QImage full = ExportPng(map);
    EXPECT_FALSE(linkShows(full, 80, 96));
    EXPECT_FALSE(linkShows(full, 136, 152));
    EXPECT_TRUE(linkShows(full, 40, 60));
    EXPECT_TRUE(linkShows(full, 180, 215));

    const QImage band = ExportPng(map, {"--band-titles"});
    EXPECT_TRUE(linkShows(band, 40, 96));
    EXPECT_TRUE(linkShows(band, 136, 215));
}
