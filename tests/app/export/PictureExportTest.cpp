// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <optional>

#include <gtest/gtest.h>

#include "app/export/PictureExporter.h"
#include "app/startup/CommandLine.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"

namespace {

// Two symbols 100 pixels apart with a link between them, on a paper of 200 x 120.
const std::string kMap =
    "paper:200,120;\r\n"
    "network_symbol:20.000000,20.000000,52.000000,64.000000,alpha,0,0,143;\r\n"
    "network_symbol:120.000000,40.000000,152.000000,84.000000,beta,1,0,139;\r\n"
    "network_link:0,1;\r\n";

// The same map with a label on its link.
const std::string kLabelledMap = kMap + "network_link_label:0,1,VLAN 10;\r\n";

bool IsWhite(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; }
bool IsDark(QRgb p) { return qGray(p) < 96; }

// The texts of an SVG file, each trimmed, how many images it holds and what its <use> elements show.
QStringList SvgTexts(const QByteArray& svg, int* images, QStringList* uses = nullptr)
{
    QStringList texts;
    *images = 0;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (xml.name() == QLatin1String("image"))
            ++*images;
        else if (xml.name() == QLatin1String("use") && uses)
            *uses << xml.attributes().value(QLatin1String("xlink:href")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The text pdftotext finds in a PDF file; none when pdftotext is not installed.
std::optional<QString> PdfText(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!text.waitForStarted())
        return std::nullopt;
    EXPECT_TRUE(text.waitForFinished());
    EXPECT_EQ(text.exitCode(), 0) << text.readAllStandardError().toStdString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

class PictureExport : public ExportFixture {
protected:
    // Exports the map to OUT with the given options and reads the picture back.
    QImage ExportPng(const std::string& map, std::vector<std::string> options = {})
    {
        WriteBytes(Path("in.map"), map);
        options.insert(options.begin(), {"--export", Path("out.png").toStdString()});
        options.push_back(Path("in.map").toStdString());
        EXPECT_EQ(Run(options), 0) << errors.str();
        return QImage(Path("out.png")).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(PictureExport, PngShowsWhitePaperLinkPicturesAndTitlesAsPrintingDoes)
{
    const QImage picture = ExportPng(kMap);
    ASSERT_EQ(picture.size(), QSize(200, 120));
    EXPECT_TRUE(IsWhite(picture.pixel(0, 0)));
    EXPECT_TRUE(IsWhite(picture.pixel(199, 119)));
    EXPECT_TRUE(IsWhite(picture.pixel(100, 10)));

    // The line runs between the centres (36, 42) and (136, 62), under the pictures: dark at every
    // column between the symbols, on the straight line through both centres.
    for (int x = 53; x < 120; ++x) {
        const int y = 42 + (x - 36) * 20 / 100;
        bool dark = false;
        for (int dy = -1; dy <= 1; ++dy)
            dark = dark || IsDark(picture.pixel(x, y + dy));
        EXPECT_TRUE(dark) << "no line near (" << x << ", " << y << ")";
        EXPECT_TRUE(IsWhite(picture.pixel(x, y + 4))) << x;
    }

    // The server's picture, 32 x 32 above its title band, on the paper: the tower's frame 8 units
    // in from the left and its grey face inside, nothing beside it (no square of another grey).
    EXPECT_TRUE(IsDark(picture.pixel(20 + 8, 20 + 16)));
    EXPECT_TRUE(IsDark(picture.pixel(20 + 23, 20 + 16)));
    EXPECT_FALSE(IsWhite(picture.pixel(20 + 16, 20 + 20)));
    for (QPoint beside : {QPoint(21, 21), QPoint(26, 40), QPoint(50, 21), QPoint(46, 50)})
        EXPECT_TRUE(IsWhite(picture.pixel(beside))) << beside.x() << ", " << beside.y();

    // Titles in the bands under the pictures, on the white paper (nothing is selected).
    int ink = 0;
    for (int y = 52; y < 64; ++y)
        for (int x = 20; x < 52; ++x)
            ink += IsDark(picture.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 10);
    EXPECT_TRUE(IsWhite(picture.pixel(20, 63)));
}

// Columns of the title band (the symbol's lowest 12 rows) that hold ink.
std::vector<int> InkColumnsOfTheTitleBand(const QImage& picture)
{
    std::vector<int> columns;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = picture.height() - 12; y < picture.height(); ++y)
            if (!IsWhite(picture.pixel(x, y))) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(PictureExport, ASymbolWiderThanAnIntOfPixelsIsDrawnWithItsTitleOnItsMiddle)
{
    // Its title stands in the middle, 1.5e9 pixels to the left of the picture.
    const QImage farLeft = ExportPng("paper:50,50;\r\nnetwork_symbol:-3e9,0,50,50,t,1,0,143;\r\n");
    ASSERT_EQ(farLeft.size(), QSize(50, 50));
    EXPECT_EQ(InkColumnsOfTheTitleBand(farLeft), std::vector<int>());

    // Its middle is the picture's left edge: the right half of the "t" shows there.
    const QImage around = ExportPng("paper:50,50;\r\nnetwork_symbol:-3e9,0,3e9,50,t,1,0,143;\r\n");
    ASSERT_EQ(around.size(), QSize(50, 50));
    const std::vector<int> ink = InkColumnsOfTheTitleBand(around);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink.front(), 0);
    EXPECT_LE(ink.back(), 3);

    for (const char* format : {"svg", "pdf"}) {
        EXPECT_EQ(Run({"--export", Path("out").toStdString(), "--format", format, Path("in.map").toStdString()}), 0)
            << format << ": " << errors.str();
        EXPECT_FALSE(ReadBytes(Path("out")).empty()) << format;
    }
}

TEST_F(PictureExport, TheZoomScalesThePaperAndAnEmptyPaperTakesTheDrawingWithItsMargin)
{
    EXPECT_EQ(ExportPng(kMap, {"--zoom", "2"}).size(), QSize(400, 240));
    std::string noPaper = kMap;
    noPaper.replace(0, noPaper.find('\r'), "paper:0,0;");
    // The symbols cover (20, 20)-(152, 84): with 20 around, 172 x 104, halved.
    EXPECT_EQ(ExportPng(noPaper, {"--format", "png", "--zoom", "0.5"}).size(), QSize(86, 52));
}

// As printing shows it: the drawing with the same margin on every side, wherever it lies.
TEST_F(PictureExport, APaperThatFollowsTheWindowShowsTheDrawingWithAnEqualMarginOnEverySide)
{
    const std::string far = "paper:0,0;\r\nnetwork_symbol:300.000000,200.000000,332.000000,244.000000,s,0,0,143;\r\n";
    for (const auto& [zoom, scale] : {std::pair{"1", 1}, std::pair{"2", 2}}) {
        SCOPED_TRACE(zoom);
        // The server, 32 x 44, with 20 around it: 72 x 84.
        const QImage picture = ExportPng(far, {"--zoom", zoom});
        ASSERT_EQ(picture.size(), QSize(72 * scale, 84 * scale));
        EXPECT_TRUE(IsWhite(picture.pixel(0, 0)));
        EXPECT_TRUE(IsWhite(picture.pixel(picture.width() - 1, picture.height() - 1)));
        // The tower's frame, 8 units in from the symbol's left, 20 in from the picture's.
        EXPECT_TRUE(IsDark(picture.pixel((20 + 8) * scale, (20 + 16) * scale)));
        // Nothing in the margins.
        for (int x = 0; x < picture.width(); ++x) {
            EXPECT_TRUE(IsWhite(picture.pixel(x, 20 * scale - 2))) << x;
            EXPECT_TRUE(IsWhite(picture.pixel(x, 64 * scale + 1))) << x;
        }
    }
    // SVG and PDF are the same area.
    WriteBytes(Path("in.map"), far);
    ASSERT_EQ(Run({"--export", Path("out.svg").toStdString(), Path("in.map").toStdString()}), 0) << errors.str();
    const std::string svg = ReadBytes(Path("out.svg"));
    EXPECT_NE(svg.find("width=\"72\""), std::string::npos);
    EXPECT_NE(svg.find("height=\"84\""), std::string::npos);
}

TEST_F(PictureExport, SvgKeepsTheTitlesAsTextAndThePicturesAsVectors)
{
    WriteBytes(Path("in.map"), kMap);
    ASSERT_EQ(Run({"--export", Path("out.svg").toStdString(), Path("in.map").toStdString()}), 0) << errors.str();
    const QByteArray svg = QByteArray::fromStdString(ReadBytes(Path("out.svg")));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    int images = 0;
    QStringList uses;
    const QStringList texts = SvgTexts(svg, &images, &uses);
    EXPECT_TRUE(texts.contains(QStringLiteral("alpha"))) << texts.join(',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("beta"))) << texts.join(',').toStdString();
    EXPECT_EQ(images, 0);
    EXPECT_EQ(uses, (QStringList{"#picture-143", "#picture-139"}));
}

TEST_F(PictureExport, PdfKeepsTheTitlesAsText)
{
    WriteBytes(Path("in.map"), kMap);
    ASSERT_EQ(Run({"--export", Path("out.pdf").toStdString(), "--format", "pdf", Path("in.map").toStdString()}), 0)
        << errors.str();
    EXPECT_TRUE(ReadBytes(Path("out.pdf")).starts_with("%PDF-"));
    const std::optional<QString> shown = PdfText(Path("out.pdf"));
    if (!shown)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(shown->contains(QStringLiteral("alpha"))) << shown->toStdString();
    EXPECT_TRUE(shown->contains(QStringLiteral("beta"))) << shown->toStdString();
}

TEST_F(PictureExport, SvgAndPdfHoldTheLinkLabelAsText)
{
    WriteBytes(Path("in.map"), kLabelledMap);
    ASSERT_EQ(Run({"--export", Path("out.svg").toStdString(), Path("in.map").toStdString()}), 0) << errors.str();
    int images = 0;
    const QStringList texts = SvgTexts(QByteArray::fromStdString(ReadBytes(Path("out.svg"))), &images);
    EXPECT_TRUE(texts.contains(QStringLiteral("VLAN 10"))) << texts.join(',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("alpha"))) << texts.join(',').toStdString();

    ASSERT_EQ(Run({"--export", Path("out.pdf").toStdString(), Path("in.map").toStdString()}), 0) << errors.str();
    const std::optional<QString> shown = PdfText(Path("out.pdf"));
    if (!shown)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(shown->contains(QStringLiteral("VLAN 10"))) << shown->toStdString();
}

TEST_F(PictureExport, TheWindowsChoicesDecideWhetherPortLabelsAndAddressesShow)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, "paper:400,200;\r\n"
                     "network_symbol:20.000000,20.000000,52.000000,64.000000,alpha,0,0,144;\r\n"
                     "network_symbol:300.000000,20.000000,332.000000,64.000000,beta,1,0,145;\r\n"
                     "network_link:0,1;\r\n"
                     "network_symbol_property:0,address,192.0.2.1\\comma 192.0.2.2;\r\n"
                     "network_link_ends:0,1,Gi0/1,Gi0/24;\r\n");
    const struct {
        MapDrawOptions options;
        bool ports;
        bool address;
    } cases[] = {{{}, true, false}, {{true, true}, true, true}, {{false, false}, false, false}};
    for (const auto& c : cases) {
        QString error;
        const std::optional<std::string> svg = PictureExporter::Export(map, "svg", 1.0, &error, c.options);
        ASSERT_TRUE(svg) << error.toStdString();
        int images = 0;
        const QStringList texts = SvgTexts(QByteArray::fromStdString(*svg), &images);
        EXPECT_EQ(texts.contains(QStringLiteral("Gi0/1")), c.ports) << texts.join(',').toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("Gi0/24")), c.ports) << texts.join(',').toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("192.0.2.1")), c.address) << texts.join(',').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("192.0.2.2")));
    }
}

TEST_F(PictureExport, TheLinkLineDoesNotCrossTheLabelBox)
{
    // Two symbols side by side: the line runs along row 62 from x 36 to 236, its middle at 136.
    const std::string map = "paper:300,120;\r\n"
                            "network_symbol:20.000000,40.000000,52.000000,84.000000,,0,0,143;\r\n"
                            "network_symbol:220.000000,40.000000,252.000000,84.000000,,1,0,143;\r\n"
                            "network_link:0,1;\r\n";
    const QImage plain = ExportPng(map);
    ASSERT_EQ(plain.size(), QSize(300, 120));
    for (int x = 53; x < 220; ++x)
        ASSERT_TRUE(IsDark(plain.pixel(x, 62))) << "no line at " << x;

    // A label of spaces is nothing but its box of paper colour: the line stops at it on both
    // sides and goes on beyond it.
    const QImage blank = ExportPng(map + "network_link_label:0,1,    ;\r\n");
    for (int x = 133; x <= 139; ++x)
        EXPECT_TRUE(IsWhite(blank.pixel(x, 62))) << "the line crosses the box at " << x;
    for (int x : {60, 110, 125, 147, 160, 210})
        EXPECT_TRUE(IsDark(blank.pixel(x, 62))) << "the line is cut at " << x;

    // A text: ink around the middle, above and below the line's row, where the plain map is white.
    const QImage labelled = ExportPng(map + "network_link_label:0,1,VLAN 10;\r\n");
    int ink = 0;
    for (int y = 56; y <= 68; ++y)
        for (int x = 110; x <= 162; ++x)
            if (y != 62 && IsDark(labelled.pixel(x, y)) && !IsDark(plain.pixel(x, y)))
                ++ink;
    EXPECT_GT(ink, 20);
    // The line still reaches close to the text on both sides.
    EXPECT_TRUE(IsDark(labelled.pixel(80, 62)));
    EXPECT_TRUE(IsDark(labelled.pixel(190, 62)));
}

struct ErrorCase {
    const char* what;
    const char* out;   // in the test's folder
    const char* map;   // in the test's folder; "in.map" exists
    const char* zoom;
    const char* reason;  // a part of the one line on stderr
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class PictureExportErrors : public PictureExport, public testing::WithParamInterface<ErrorCase> {};

TEST_P(PictureExportErrors, GiveOneLineNamingTheFileAndLeaveNoOutput)
{
    const ErrorCase& c = GetParam();
    WriteBytes(Path("in.map"), kMap);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.png")));
    const QString out = Path(c.out);
    EXPECT_NE(Run({"--export", out.toStdString(), "--zoom", c.zoom, Path(c.map).toStdString()}), 0);
    const std::string message = errors.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    const bool namesMap = message.find(Path(c.map).toStdString()) != std::string::npos;
    const bool namesOut = message.find(out.toStdString()) != std::string::npos;
    EXPECT_TRUE(namesMap || namesOut) << message;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"in.map"});
    EXPECT_TRUE(QDir(Path("taken.png")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureExportErrors,
    testing::Values(ErrorCase{"MissingMap", "out.png", "missing.map", "1", "No such file"},
                    ErrorCase{"MapIsAFolder", "out.svg", "taken.png", "1", "folder"},
                    ErrorCase{"NoSuchOutputFolder", "nowhere/out.pdf", "in.map", "1", "nowhere"},
                    ErrorCase{"OutputIsAFolder", "taken.png", "in.map", "1", "taken.png"},
                    ErrorCase{"PictureSideTooLong", "out.png", "in.map", "1e7", "cannot be made"},
                    ErrorCase{"TooManyPixels", "out.png", "in.map", "300", "cannot be made"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.what); });

TEST(PictureExportCommandLine, TakesTheFormatFromTheOptionOrTheExtension)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string format;
        double zoom;
    };
    const std::vector<Case> cases = {
        {{"--export", "a.png", "m.map"}, "png", 1.0},
        {{"--export", "a.SVG", "m.map"}, "svg", 1.0},
        {{"--export", "dir.png/a.pdf", "--zoom", "0.25", "m.map"}, "pdf", 0.25},
        {{"--export", "a.out", "--format", "png", "m.map"}, "png", 1.0},
        {{"--export", "a.png", "--format", "map", "m.map"}, "map", 1.0},
    };
    for (const Case& c : cases) {
        CommandLine line = CommandLine::Parse(c.arguments);
        EXPECT_EQ(line.action, CommandLine::Action::Export) << c.arguments[1] << ": " << line.error;
        EXPECT_EQ(line.format, c.format) << c.arguments[1];
        EXPECT_EQ(line.zoom, c.zoom) << c.arguments[1];
    }
}

TEST(PictureExportCommandLine, RefusesWhatCannotBeExported)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--export", "a.gif", "m.map"},
        {"--export", "png", "m.map"},
        {"--export", "a.png.d/out", "m.map"},
        {"--export", "a.png", "--format", "jpeg", "m.map"},
        {"--export", "a.png", "--zoom", "0", "m.map"},
        {"--export", "a.png", "--zoom", "-1", "m.map"},
        {"--export", "a.png", "--zoom", "2x", "m.map"},
        {"--export", "a.png", "--zoom", "nan", "m.map"},
        {"--export", "a.png", "m.map", "--zoom"},
        {"--zoom", "2", "m.map"},
    };
    for (const auto& arguments : bad) {
        CommandLine line = CommandLine::Parse(arguments);
        EXPECT_EQ(line.action, CommandLine::Action::Invalid) << arguments[1];
        EXPECT_FALSE(line.error.empty());
    }
}

TEST(PictureExportCommandLine, HelpDescribesEveryOption)
{
    const std::string usage = CommandLine::Usage();
    for (const char* option : {"--export", "--format", "png", "svg", "pdf", "map", "--zoom", "--print", "--help",
                               "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}
